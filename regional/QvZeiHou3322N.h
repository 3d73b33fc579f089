#pragma once
// The statement under article 33-2 paragraph 2 of the Tax Accountant Act
// ("SOZ040") attached to a region; the region row owns it. Built as the
// paragraph-1 statement, over the tables QvZeiHou33221N to QvZeiHou33224N and
// with a part 3 of its own.
#include <array>
#include <string>

#include "regional/ZeiHouParts.h"
#include "regional/ZeiHouStatement.h"

class CQvZeiHou3322N_1 : public CQvZeiHouPart1 {
    QV_DECLARE_CLASS(CQvZeiHou3322N_1, CQvZeiHouPart1)
public:
    static constexpr const char* kTable = "QvZeiHou33221N";
    CQvZeiHou3322N_1() : CQvZeiHouPart1(kTable) {}
};

class CQvZeiHou3322N_2 : public CQvZeiHouPart2 {
    QV_DECLARE_CLASS(CQvZeiHou3322N_2, CQvZeiHouPart2)
public:
    static constexpr const char* kTable = "QvZeiHou33222N";
    CQvZeiHou3322N_2() : CQvZeiHouPart2(kTable) {}
};

// Part 3: 24 examination entries, then the "other" lines.
class CQvZeiHou3322N_3 : public CQvZeiHouPart3 {
    QV_DECLARE_CLASS(CQvZeiHou3322N_3, CQvZeiHouPart3)
public:
    static constexpr const char* kTable = "QvZeiHou33223N";
    CQvZeiHou3322N_3() : CQvZeiHouPart3(kTable) {}
    static DbTableDef Describe();

    std::array<std::string, 24> Shinsa;

protected:
    void _Read(zeiform::FormReader& reader) override;
    void _Write(zeiform::FormWriter& writer) const override;

private:
    template <class V, class R>
    static void VisitColumns(V& v, R& r);
};

class CQvZeiHou3322N_4 : public CQvZeiHouLine {
    QV_DECLARE_CLASS(CQvZeiHou3322N_4, CQvZeiHouLine)
public:
    static constexpr const char* kTable = "QvZeiHou33224N";
};

class CQvZeiHou3322N
    : public CQvZeiHouStatement<CQvZeiHou3322N_1, CQvZeiHou3322N_2, CQvZeiHou3322N_3, CQvZeiHou3322N_4> {
    QV_DECLARE_CLASS(CQvZeiHou3322N, CComObject)
};
