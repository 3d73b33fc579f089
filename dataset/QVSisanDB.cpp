// Reading the fixed-asset table QvSisan into the ledger and writing it back,
// column by column as the record's field list describes them.
#include <algorithm>
#include <vector>

#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "platform/text/Sjis.h"
#include "regional/QVTiiki.h"

namespace {

// The masters a row links to, by kind.
struct Masters {
    CQVCodeData* honsiten = nullptr;
    CQVCodeData* bumon = nullptr;
    CQVCodeData* genson = nullptr;
    CQVCodeData* tiiki = nullptr;
    CQVCodeData* syurui = nullptr;

    explicit Masters(const CQVData* data) {
        // Without a data set the masters stay null and Find returns null for them; a row then
        // fails at its asset type.
        if (!data) return;
        honsiten = data->GetHonsiten();
        bumon = data->GetBumon();
        genson = data->GetGensonGroup();
        tiiki = data->GetTiiki();
        syurui = data->GetSisanSyurui();
    }

    CQVCodeData* Of(SisanMaster master) const {
        switch (master) {
        case SisanMaster::HONSITEN: return honsiten;
        case SisanMaster::BUMON: return bumon;
        case SisanMaster::GENSON: return genson;
        case SisanMaster::TIIKI: return tiiki;
        case SisanMaster::SYURUI: return syurui;
        }
        return nullptr;
    }

    // The master's row with the internal code, or null when it has none.
    static CODEMASTERDATA* Find(CQVCodeData* master, const std::string& naibuCode) {
        // The existence test comes first, so an unknown internal code becomes a null link and is
        // left to the caller to judge.
        if (!master || !master->IsExistFromNaibuCode(naibuCode)) return nullptr;
        return master->GetDataPtrFromNaibuCD(naibuCode);
    }
};

// A stored text in a field of `width` bytes: a longer text is cut at a
// character boundary.
CQVText Fit(const std::string& text, int width) {
    // The width counts one byte more than the text may use. Three double-byte characters are 6
    // bytes; for width 6 the limit is 5, so two characters, 4 bytes, remain.
    if (sjis::ByteLength(text) < width) return CQVText(text);
    return CQVText(sjis::LeftBytes(text, width - 1));
}

}  // namespace

// The positions of the table's columns in one result set, found once for
// all its rows: a row then reads its 300-odd columns without a name lookup.
// A column the result lacks keeps -1 and is read by name, which raises the
// error that names it.
struct SisanPositions {
    // The result set the positions belong to. Resolve compares this address, so the name lookups
    // run again when a reader is given another result set.
    const CZarnDBAResultSet* of = nullptr;
    int naibu = -1;
    std::vector<std::array<int, 4>> fields;  // a field's column, or its four era parts
    // The five columns of a move in the order flag, date, office, department, region; _fnReadRow
    // reads them back by the same indexes 0 to 4.
    std::array<std::array<int, 5>, SISANIDOUROWS::kCount> moves{};

    void Resolve(const CZarnDBAResultSet* rs) {
        if (rs == of) return;
        of = rs;
        naibu = rs->FindColumn("SisanNaibuCode");
        const auto& defs = SisanFields();
        fields.assign(defs.size(), {-1, -1, -1, -1});
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (defs[i].kind == SisanFieldKind::ERA) {
                // An ERA field fills all four entries with era, year, month and day; the other
                // kinds with a column use entry 0. A field without a column keeps -1 throughout.
                for (std::size_t k = 0; k < 4; ++k) fields[i][k] = rs->FindColumn(defs[i].parts[k]);
            } else if (!defs[i].column.empty()) {
                fields[i][0] = rs->FindColumn(defs[i].column);
            }
        }
        const auto& idou = SisanIdouColumns();
        for (std::size_t m = 0; m < idou.size(); ++m)
            moves[m] = {rs->FindColumn(idou[m].IdouInputFlag), rs->FindColumn(idou[m].IdouNengappi),
                        rs->FindColumn(idou[m].IdouHonsitenNaibuCode), rs->FindColumn(idou[m].IdouBumonNaibuCode),
                        rs->FindColumn(idou[m].IdouTiikiNaibuCode)};
    }
};

namespace {

// Typed reads of the column at `position`, or by its name when the result
// set has no such column.
class PositionReader {
public:
    PositionReader(CQVDB& db, const CZarnDBAResultSet* rs) : m_db(db), m_rs(rs) {}
    uint8_t Byte(int position, const std::string& name) {
        // The requested type and the cast must agree, since Get returns an untyped pointer. The
        // same pairing holds for the other readers of this class.
        return position < 0 ? m_db.GetColumnByte(m_rs, name) : *static_cast<const uint8_t*>(Get(position, DVT_BYTE));
    }
    int32_t Long(int position, const std::string& name) {
        return position < 0 ? m_db.GetColumnLong(m_rs, name) : *static_cast<const int32_t*>(Get(position, DVT_LONG));
    }
    double Double(int position, const std::string& name) {
        return position < 0 ? m_db.GetColumnDouble(m_rs, name)
                            : *static_cast<const double*>(Get(position, DVT_DOUBLE));
    }
    // The text stays in the session's buffer until the next text read.
    const std::string& Text(int position, const std::string& name, int type = DVT_STRING) {
        // The fallback returns a reference to m_text, which the next fallback overwrites. A caller
        // that needs the text longer must copy it, as the asset-type case in _fnReadRow does.
        if (position < 0) {
            m_text = type == DVT_STRING ? m_db.GetColumnString(m_rs, name) : m_db.GetColumnStringMax(m_rs, name);
            return m_text;
        }
        return *static_cast<const std::string*>(Get(position, type));
    }
    WAREKIDATA Date(int position, const std::string& name) {
        return position < 0 ? m_db.GetColumnDate(m_rs, name)
                            : *static_cast<const WAREKIDATA*>(Get(position, DVT_DATE));
    }

private:
    const void* Get(int position, int type) { return m_db.GetColumn(m_rs, position, type); }
    CQVDB& m_db;
    const CZarnDBAResultSet* m_rs;
    std::string m_text;
};

void WriteEra(CQVDB& db, CZarnDBAResultSet* rs, const std::array<std::string, 4>& columns, const WAREKIDATA& date) {
    // The four names must stand in the order era, year, month, day. YMD is not stored in these
    // columns; the mask keeps each part within one byte.
    db.SetColumnInt(rs, columns[0], date.Era & 0xFF);
    db.SetColumnInt(rs, columns[1], date.EraYear & 0xFF);
    db.SetColumnInt(rs, columns[2], date.Month & 0xFF);
    db.SetColumnInt(rs, columns[3], date.Day & 0xFF);
}

const std::string& NaibuOf(const CODEMASTERDATA* row) {
    // Static, so that the returned reference stays valid when there is no row to point into.
    static const std::string none;
    return row ? row->NaibuCode : none;
}

void ClearDisposal(SISANDATA& r) {
    // Undoes both a disposal of this period and one of an earlier period. Normalise uses it where
    // the depreciation method or a write-off in place rules a disposal out.
    r.JyokyakuKubun = 0;
    r.ZenkiJyokyakuKubun = 0;
    r.JyokyakuNengappi = WAREKIDATA{};
    r.JyokyakuKeisanhouhou = 0;
    r.JyokyakuSyurui = 0;
    r.JyobaikyakuKakaku = 0;
}

// Entries that depend on the period's movement are void once the asset
// left the books at its opening value.
void ClearPeriodInputs(SISANDATA& r) {
    // The opening book value is left standing here, unlike in the carry-forward's
    // ClearOpeningInputs.
    r.AssyukuTorikuzushigaku = 0;
    r.ShoukyakuTukisuuInputKubun = 0;
    r.ShoukyakuTukisuuInput = 0;
    r.NinniShoukyakuInputKubun = 0;
    r.NinniShoukyakuInput = 0;
    r.HyoukasonTouki = 0;
}

// The stored codes turned into the forms the calculator expects.
void Normalise(SISANDATA& r) {
    // An asset that did not move shows its current region as the previous one.
    if (r.IdouUmu == 0 && r.TiikiDataZenkai != r.TiikiData) {
        // Pointer and code have to change together, because the pointer is what Write stores and
        // the code is what the record shows.
        r.TiikiDataZenkai = r.TiikiData;
        r.TiikiCodeZenkai = r.TiikiCode;
    }
    // A stored 9: the calculation decides the input kind.
    r.SyutokugakuInputKubun9 = r.SyutokugakuInputKubun == 9 ? 9 : 0;
    // The companion field above has to be set first, since this line removes the 9 it tests for.
    // The next pair follows the same order.
    if (r.SyutokugakuInputKubun == 9) r.SyutokugakuInputKubun = 1;
    r.ZoukajiyuuInputKubun9 = r.ZoukajiyuuInputKubun == 9 ? 1 : 0;
    if (r.ZoukajiyuuInputKubun == 9) r.ZoukajiyuuInputKubun = 0;
    // The first month alone is tested: a 9 there voids all twelve months.
    if (r.YuukyuuKadou1 == 9) {
        for (uint8_t* month : {&r.YuukyuuKadou1, &r.YuukyuuKadou2, &r.YuukyuuKadou3, &r.YuukyuuKadou4, &r.YuukyuuKadou5,
                               &r.YuukyuuKadou6, &r.YuukyuuKadou7, &r.YuukyuuKadou8, &r.YuukyuuKadou9,
                               &r.YuukyuuKadou10, &r.YuukyuuKadou11, &r.YuukyuuKadou12})
            *month = 0;
    }
    // Disposal.
    if (r.JyokyakuKubun == 1 && r.ZenkiJyokyakuKubun == 0 && r.JyokyakuSyurui == 0) r.JyokyakuSyurui = 1;
    // The disposal belongs to an earlier period, so its date, method, kind and price no longer
    // apply; the two flags stay and mark the row as disposed of.
    if (r.ZenkiJyokyakuKubun == 1) {
        r.JyokyakuNengappi = WAREKIDATA{};
        r.JyokyakuKeisanhouhou = 0;
        r.JyokyakuSyurui = 0;
        r.JyobaikyakuKakaku = 0;
    }
    // Comes before the test on JyokyakuKeisanhouhou below, so a row with Shoukyakukubun 2 and a
    // disposal keeps its period entries.
    if (r.Shoukyakukubun == 2) {
        r.JyokyakuKeisanhouhou = 0;
        r.JyokyakuSyurui = 0;
    }
    // The missing method is filled in as 2, so the test for method 1 below does not match and the
    // row keeps its period and disposal entries.
    if (r.YuushiUmn == 1 && r.YuushiKeisanhouhou == 0) r.YuushiKeisanhouhou = 2;
    // Lease-period straight line: no write-off in place and no region.
    if (r.ShoukyakuHouhou == 5) {
        // A disposal of the current period is kept; one carried over from an earlier period is
        // removed along with its flags.
        if (r.ZenkiJyokyakuKubun == 1) ClearDisposal(r);
        // Zeroing YuushiUmn here also keeps the write-off test further down from matching.
        r.YuushiUmn = 0;
        r.YuushiJyokyaku = WAREKIDATA{};
        r.YuushiShobunkagaku = 0;
        r.YuushiShobunUmn = 0;
        r.YuushiShobun = WAREKIDATA{};
        r.YuushiKeisanhouhou = 0;
        r.TiikiCode.clear();
        r.TiikiCodeZenkai.clear();
        r.TiikiData = nullptr;
        r.TiikiDataZenkai = nullptr;
        r.IdouUmu = 0;
    }
    // Method 1 on either a disposal or a write-off in place voids the period entries. The
    // write-off also removes the disposal, which in turn keeps the last line from zeroing the
    // opening value of such a row.
    if (r.JyokyakuKubun == 1 && r.JyokyakuKeisanhouhou == 1) ClearPeriodInputs(r);
    if (r.YuushiUmn == 1 && r.YuushiKeisanhouhou == 1) {
        ClearPeriodInputs(r);
        ClearDisposal(r);
    }
    if (r.JyokyakuKubun == 1 && r.ZenkiJyokyakuKubun == 1) r.Kisyuchoubokakaku = 0;
}

}  // namespace

std::unique_ptr<SISANROWDATA> CQVSisan::_fnReadRow(CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength,
                                                   SisanPositions& positions) {
    // Has to run before the positions are used; for the later rows of the same result set it
    // returns at once.
    positions.Resolve(rs);
    PositionReader in(db, rs);
    const Masters masters(m_pData);
    auto row = std::make_unique<SISANROWDATA>();
    // Fields that are not read below, such as the MEM kinds and a BYTE_IF whose flag is off, keep
    // the value given here.
    InitStruct(row.get());
    SISANDATA& r = *row;
    row->NaibuCode = in.Text(positions.naibu, "SisanNaibuCode");
    const auto& defs = SisanFields();
    // The list is walked in order and some cases depend on fields read before them: a BYTE_IF
    // tests its flag field and the moves test IdouJissiFlag. Those flags must stand earlier in the
    // list.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const SISANFIELDDEF& f = defs[i];
        const std::array<int, 4>& at = positions.fields[i];
        switch (f.kind) {
        case SisanFieldKind::BYTE_IF:
            if (r.*f.flagField != 1) break;
            [[fallthrough]];
        case SisanFieldKind::BYTE: r.*f.byteField = in.Byte(at[0], f.column); break;
        case SisanFieldKind::LONG: r.*f.intField = in.Long(at[0], f.column); break;
        case SisanFieldKind::DBL: r.*f.doubleField = in.Double(at[0], f.column); break;
        case SisanFieldKind::TEXT: r.*f.textField = Fit(in.Text(at[0], f.column), f.width); break;
        case SisanFieldKind::TEXTMAX: r.*f.textField = Fit(in.Text(at[0], f.column, DVT_STRING_MAX), f.width); break;
        case SisanFieldKind::CODE: {
            // Trailing blanks are removed before the length is checked. A code that is too long is
            // refused and not cut as a text is, because a shortened code could name another asset.
            // With width 11, ten characters pass and eleven raise the error.
            const std::string code = tableio::TrimRight(in.Text(at[0], f.column));
            if (CodeTextLength(code) >= f.width)
                throw MakeException("CODE LENGTH ERROR [" + code + "] [" + m_strTableName + "]");
            r.*f.textField = code;
            break;
        }
        case SisanFieldKind::DATE: r.*f.dateField = in.Date(at[0], f.column); break;
        case SisanFieldKind::ERA: {
            WAREKIDATA& date = r.*f.dateField;
            // The four columns hold no combined date, so YMD is left at 0 by the read.
            date.YMD = 0;
            date.Era = in.Byte(at[0], f.parts[0]);
            date.EraYear = in.Byte(at[1], f.parts[1]);
            date.Month = in.Byte(at[2], f.parts[2]);
            date.Day = in.Byte(at[3], f.parts[3]);
            break;
        }
        case SisanFieldKind::LINK: {
            // The stored value is the master's internal code. The code shown in the record is
            // taken from the master row, so a code renamed there appears here after the next read.
            CODEMASTERDATA* link = Masters::Find(masters.Of(f.master), in.Text(at[0], f.column));
            r.*f.textField = link ? CQVText(link->Code) : CQVText();
            // The cast to TIIKIDATA relies on the field list: a field that sets tiikiLink must
            // name the region master.
            if (f.masterLink) r.*f.masterLink = link;
            else r.*f.tiikiLink = static_cast<TIIKIDATA*>(link);
            break;
        }
        case SisanFieldKind::SYURUI: {
            // Copied out of the reader because the error text below needs it after the lookup.
            const std::string naibu = in.Text(at[0], f.column);
            CODEMASTERDATA* type = Masters::Find(masters.syurui, naibu);
            // Without its asset type an asset cannot be computed or shown.
            if (!type) throw MakeException("NOT EXIST SISANSYURUI [" + AssetName(*row) + "][" + naibu + "]");
            r.*f.syuruiLink = static_cast<SISANSYURUIDATA*>(type);
            break;
        }
        case SisanFieldKind::IDOU: {
            // Without recorded moves the columns are not read and the moves stay as InitStruct
            // left them.
            if (r.IdouJissiFlag != 1) break;
            SISANIDOUROWS& moves = r.*f.idouField;
            const auto& columns = SisanIdouColumns();
            for (std::size_t m = 0; m < columns.size(); ++m) {
                const std::array<int, 5>& c = positions.moves[m];
                SISANIDOUDATA& move = moves.Edit(m);
                move.IdouInputFlag = in.Byte(c[0], columns[m].IdouInputFlag);
                move.IdouNengappi = in.Date(c[1], columns[m].IdouNengappi);
                move.IdouHonsitenData = Masters::Find(masters.honsiten, in.Text(c[2], columns[m].IdouHonsitenNaibuCode));
                move.IdouBumonData = Masters::Find(masters.bumon, in.Text(c[3], columns[m].IdouBumonNaibuCode));
                move.IdouTiikiData =
                    static_cast<TIIKIDATA*>(Masters::Find(masters.tiiki, in.Text(c[4], columns[m].IdouTiikiNaibuCode)));
                // The codes of a move are filled from the linked rows; a link that was not found
                // leaves its code as it was initialised.
                if (move.IdouHonsitenData) move.IdouHonsitenCode = move.IdouHonsitenData->Code;
                if (move.IdouBumonData) move.IdouBumonCode = move.IdouBumonData->Code;
                if (move.IdouTiikiData) move.IdouTiikiCode = move.IdouTiikiData->Code;
            }
            break;
        }
        case SisanFieldKind::MEM_INT:
        case SisanFieldKind::MEM_DBL:
        case SisanFieldKind::MEM_TEXT: break;
        }
    }
    // Needs the whole record, since its rules combine fields from different places in the list; it
    // therefore runs after the loop and not inside it.
    Normalise(r);
    // The ledger's key joins the asset code and the branch code, the latter brought to its form by
    // ZeroIfEmpty with the given length. The rows are sorted and looked up by this text.
    row->Code = r.SisanCode.str() + m_Uty.ZeroIfEmpty(r.SisanBukatuCode.str(), bukatsuLength);
    return row;
}

void CQVSisan::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    ReadLedgerRows(progress, "資産情報を読込んでいます。", m_pData, [this]() -> RowReader {
        // Each reader finds the columns of its own result sets.
        auto positions = std::make_shared<SisanPositions>();
        // The shared pointer lets copies of the reader use one resolved set of positions, while
        // another call of the outer function starts with its own.
        return [this, positions](CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength) {
            return _fnReadRow(db, rs, bukatsuLength, *positions);
        };
    });
    QV_CATCH("Read")
}

void CQVSisan::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    // An asset without its asset type would be left out of the table and so
    // lost: such a ledger is refused before anything is deleted.
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        const SISANROWDATA& r = *GetSisanPtrFromIndex(i);
        if (r.SakujoFlag != 1 && !r.SisanSyuruiData)
            throw MakeException("NOT EXIST SISANSYURUI [" + AssetName(r) + "]");
    }
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "資産情報を保存しています。");
    // Rows marked SakujoFlag 1 are left out before numbering, so the serials have no gaps: of rows
    // 0 to 3 with row 1 marked, the others are stored as 0, 1 and 2.
    std::vector<SISANROWDATA*> rows;
    for (int32_t i = 0; i < GetDataCount(); ++i)
        if (GetSisanPtrFromIndex(i)->SakujoFlag != 1) rows.push_back(GetSisanPtrFromIndex(i));
    auto fill = [&](CZarnDBAResultSet* out, int32_t serial) {
        // The record itself is changed by the next statement, not a copy, so the ledger in memory
        // agrees with the table after the write.
        SISANROWDATA& r = *rows[static_cast<size_t>(serial)];
        // A region change needs two different regions.
        if (!r.TiikiData || !r.TiikiDataZenkai || r.TiikiData == r.TiikiDataZenkai) r.IdouUmu = 0;
        db.SetColumnLong(out, "DataCounter", serial);
        db.SetColumnString(out, "SisanNaibuCode", r.NaibuCode);
        for (const SISANFIELDDEF& f : SisanFields()) {
            switch (f.kind) {
            case SisanFieldKind::BYTE:
            // The flag of a BYTE_IF is not consulted here: the value is stored either way, and the
            // read decides whether to take it.
            case SisanFieldKind::BYTE_IF: db.SetColumnInt(out, f.column, r.*f.byteField); break;
            case SisanFieldKind::LONG: db.SetColumnLong(out, f.column, r.*f.intField); break;
            case SisanFieldKind::DBL: db.SetColumnDouble(out, f.column, r.*f.doubleField); break;
            case SisanFieldKind::TEXT:
            case SisanFieldKind::TEXTMAX:
            case SisanFieldKind::CODE: db.SetColumnString(out, f.column, (r.*f.textField).str()); break;
            case SisanFieldKind::DATE: db.SetColumnDate(out, f.column, r.*f.dateField); break;
            case SisanFieldKind::ERA: WriteEra(db, out, f.parts, r.*f.dateField); break;
            case SisanFieldKind::LINK:
                db.SetColumnString(out, f.column,
                                   NaibuOf(f.masterLink ? r.*f.masterLink : static_cast<CODEMASTERDATA*>(r.*f.tiikiLink)));
                break;
            case SisanFieldKind::SYURUI: db.SetColumnString(out, f.column, NaibuOf(r.*f.syuruiLink)); break;
            case SisanFieldKind::IDOU: {
                const auto& columns = SisanIdouColumns();
                // The move columns are written whether or not IdouJissiFlag is 1; the read ignores
                // them when it is not.
                for (std::size_t n = 0; n < columns.size(); ++n) {
                    const SISANIDOUDATA& m = (r.*f.idouField)[n];
                    db.SetColumnInt(out, columns[n].IdouInputFlag, m.IdouInputFlag & 0xFF);
                    db.SetColumnDate(out, columns[n].IdouNengappi, m.IdouNengappi);
                    db.SetColumnString(out, columns[n].IdouHonsitenNaibuCode, NaibuOf(m.IdouHonsitenData));
                    db.SetColumnString(out, columns[n].IdouBumonNaibuCode, NaibuOf(m.IdouBumonData));
                    db.SetColumnString(out, columns[n].IdouTiikiNaibuCode, NaibuOf(m.IdouTiikiData));
                }
                break;
            }
            case SisanFieldKind::MEM_INT:
            case SisanFieldKind::MEM_DBL:
            case SisanFieldKind::MEM_TEXT: break;
            }
        }
        // The columns whose stored value is worked out on the way out.
        db.SetColumnString(out, "TiikiNaibuCodeZenkai", NaibuOf(r.IdouUmu == 1 ? r.TiikiDataZenkai : r.TiikiData));
        static const std::array<std::string, 4> kListDate = {
            "SyuruibetuMeisaiSyutokuNengappiGengou", "SyuruibetuMeisaiSyutokuNengappiYY",
            "SyuruibetuMeisaiSyutokuNengappiMM", "SyuruibetuMeisaiSyutokuNengappiDD"};
        // The separate list date counts only when its input flag is 1; otherwise four zeros are
        // stored, whatever the record still holds. The year and month below follow the same rule
        // with their own flag.
        WriteEra(db, out, kListDate, r.SyutokuNengappiInputKubun == 1 ? r.SyuruibetuMeisaiSyutokuNengappi : WAREKIDATA{});
        const bool month = r.SyutokuNengetuInputKubun == 1;
        db.SetColumnInt(out, "SyutokuNengetuGengou", month ? r.SyutokuNengetuGengou & 0xFF : 0);
        db.SetColumnInt(out, "SyutokuNengetuYY", month ? r.SyutokuNengetuYY & 0xFF : 0);
        db.SetColumnInt(out, "SyutokuNengetuMM", month ? r.SyutokuNengetuMM & 0xFF : 0);
        db.SetColumnLong(out, "IdouTukiKeijyou", r.IdouTukiKeijyou);
        // Ties the row to the data set in use, whose key the session holds.
        db.SetColumnLong(out, "Y7DataKey", db.GetDataKey());
    };
    // The head callback and `fill` index the same vector, so head and record at one serial come
    // from the same asset. The vector holds plain pointers, so the ledger's rows must not be
    // removed while this runs.
    RewriteLedgerRows(
        db, static_cast<int32_t>(rows.size()),
        [&](int32_t i) -> const CODEMASTERDATA& { return *rows[static_cast<std::size_t>(i)]; }, fill, bar);
    QV_CATCH("Write")
}
