#pragma once
// The statement under article 33-2 paragraph 1 of the Tax Accountant Act
// ("SOZ050") attached to a region; the region row owns it. Tables
// QvZeiHou33211N (part 1) to QvZeiHou33214N (additional-entry lines).
#include <array>
#include <string>

#include "regional/ZeiHouParts.h"
#include "regional/ZeiHouStatement.h"

class CQvZeiHou3321N_1 : public CQvZeiHouPart1 {
    QV_DECLARE_CLASS(CQvZeiHou3321N_1, CQvZeiHouPart1)
public:
    static constexpr const char* kTable = "QvZeiHou33211N";
    CQvZeiHou3321N_1() : CQvZeiHouPart1(kTable) {}
};

class CQvZeiHou3321N_2 : public CQvZeiHouPart2 {
    QV_DECLARE_CLASS(CQvZeiHou3321N_2, CQvZeiHouPart2)
public:
    static constexpr const char* kTable = "QvZeiHou33212N";
    CQvZeiHou3321N_2() : CQvZeiHouPart2(kTable) {}
};

// Part 3: 25 matters with their consultation entries, then the "other" lines.
class CQvZeiHou3321N_3 : public CQvZeiHouPart3 {
    QV_DECLARE_CLASS(CQvZeiHou3321N_3, CQvZeiHouPart3)
public:
    static constexpr const char* kTable = "QvZeiHou33213N";
    CQvZeiHou3321N_3() : CQvZeiHouPart3(kTable) {}
    static DbTableDef Describe();

    std::array<std::string, 25> Jikou, SoudanYouhi;

protected:
    void _Read(zeiform::FormReader& reader) override;
    void _Write(zeiform::FormWriter& writer) const override;

private:
    template <class V, class R>
    static void VisitColumns(V& v, R& r);
};

class CQvZeiHou3321N_4 : public CQvZeiHouLine {
    QV_DECLARE_CLASS(CQvZeiHou3321N_4, CQvZeiHouLine)
public:
    static constexpr const char* kTable = "QvZeiHou33214N";
};

class CQvZeiHou3321N
    : public CQvZeiHouStatement<CQvZeiHou3321N_1, CQvZeiHou3321N_2, CQvZeiHou3321N_3, CQvZeiHou3321N_4> {
    QV_DECLARE_CLASS(CQvZeiHou3321N, CComObject)
};
