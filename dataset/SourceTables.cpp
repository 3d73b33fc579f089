#include "dataset/SourceTables.h"

#include <initializer_list>

namespace {

// Column helpers: one line per group of columns of one type.
void Add(DbTableDef& t, DbType type, std::initializer_list<const char*> names, int width = 0) {
    for (const char* n : names) t.columns.push_back({n, type, width});
}

void AddNumbered(DbTableDef& t, DbType type, const char* stem, int from, int to, int width = 0) {
    for (int i = from; i <= to; ++i) t.columns.push_back({std::string(stem) + std::to_string(i), type, width});
}

DbTableDef Keyed(const char* name) {
    DbTableDef t;
    t.name = name;
    t.columns.push_back({"Y7DataKey", DbType::Int32, 0});
    t.index = {"Y7DataKey"};
    return t;
}

// The settings row of the business profile, one per data key.
DbTableDef Kanyosaki() {
    const DbType B = DbType::Byte, D = DbType::Date;
    DbTableDef t = Keyed("QvKanyosaki");
    Add(t, D, {"SeturituYMD", "CyuukannYMD"});
    Add(t, B, {"CyukanCalcKubun", "IsConvertData"});
    Add(t, B, {"SisanSyuruiLength", "SisanLength", "IkkatuSisanLength", "HonsitenLength", "BumonLength",
               "GensonGroupLength", "TiikiLength", "BukatsuLength"});
    Add(t, B, {"IdouTukiKeijyou", "HasuuSyoukyaku", "HasuuZanzon", "TukisuuKeisanKubun",
               "TukisuuKeisanKubun_Chouhyou"});
    Add(t, B, {"ShokyakuSisanCalcH19", "SyokitiTeiritu250", "KessansyoRendousaki"});
    Add(t, B, {"TokubetuShoukyakuKeijyouMonth", "HasuuGetujiSyori", "HasuuGetujiCalc", "HasuuYuukyuuMonth",
               "YuukyuuSisanHaifu"});
    for (int i = 1; i <= 12; ++i) {
        std::string n = std::to_string(i);
        t.columns.push_back({"HyoudaiMonth" + n, B, 0});
        t.columns.push_back({"NendoFrom" + n, D, 0});
        t.columns.push_back({"NendoTo" + n, D, 0});
    }
    Add(t, B, {"TeisyutuGengou", "TeisyutuYY", "TeisyutuMM", "TeisyutuDD"});
    Add(t, B, {"SisanListNarabijyun", "SisanListCodeBunrui", "HasuuLease", "LeaseSisanListNarabijyun",
               "LeaseSisanListCodeBunrui"});
    Add(t, B, {"SisanCodeAutoInput", "UseBunkatuCode", "UseKouzou", "UseSaimoku", "UseTanni", "IkkatuAutoCalc"});
    Add(t, B, {"DaiChouhyouSyurui"});
    Add(t, D, {"DaiKeisanSiteibiYMD"});
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        for (const char* stem : {"DaiSyuukeiKubun", "DaiSyuukeiUmu", "DaiKaipage"}) t.columns.push_back({stem + n, B, 0});
    }
    Add(t, B, {"DaiSyuturyokujyun", "DaiSisanBunruiSyukei", "DaiHishoukyakuKubun", "DaiPRChoiceSisansyurui",
               "DaiPRChoiceHonsiten", "DaiPRChoiceBumon"});
    AddNumbered(t, DbType::Text, "DaiChouhyoumei", 1, 8, 61);
    Add(t, B, {"DaiCalcKessannKubun", "DaiPRKafusokuKubun", "DaiSyukeiJyokyakuKubun", "DaiSyutuYmdSort", "DaiPRKubun1",
               "DaiSouzokuGappeiKubun", "DaiJyokyosaimuKubun"});
    Add(t, D, {"BepKeisanSiteibi"});
    Add(t, B, {"BepMeishouJyoudan", "BepMeishouGedan"});
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        for (const char* stem : {"BepSyuukeiKubun", "BepSyuukeiUmu", "BepKaipage"}) t.columns.push_back({stem + n, B, 0});
    }
    Add(t, B, {"BepPRChoiceSisansyurui", "BepPRIkkatuShoukyaku", "BepSyuturyokujyun", "BepSyukeiJyokyakuKubun",
               "BepSyutuYmdSort", "BepPRShougakuKubun"});
    Add(t, B, {"ShoukyakuHousiki"});
    Add(t, D, {"IkkatuKeisanSiteibi"});
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        for (const char* stem : {"IkkatuSyuukeiKubun", "IkkatuSyuukeiUmu", "IkkatuKaipage"})
            t.columns.push_back({stem + n, B, 0});
    }
    Add(t, B, {"IkkatuSyuturyokujyun", "IkkatuSyutuYmdSort", "IkkatuSonkinPRUmu", "IkkatuShoukyakuzumiPRUmu",
               "IkkatuSougouPRUmu", "IkkatuPRChoiceHonsiten", "IkkatuPRChoiceBumon", "IkkatuIdouDispKubun"});
    return t;
}

// Every source table. Later tables are appended here (see the header).
std::vector<DbTableDef> Build() {
    std::vector<DbTableDef> tables;
    tables.push_back(Kanyosaki());
    return tables;
}

}  // namespace

const std::vector<DbTableDef>& QvSourceTables() {
    static const std::vector<DbTableDef> tables = Build();
    return tables;
}

const DbTableDef* QvFindSourceTable(const std::string& name) {
    for (const auto& t : QvSourceTables())
        if (DbNameEquals(t.name, name)) return &t;
    return nullptr;
}
