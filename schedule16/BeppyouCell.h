#pragma once
// The cells of a form's row record, described once as a table of constants:
// the print-item id under which the line data publishes a cell and the field
// that holds it. The same table sums the amounts into totals, fits the texts
// to their fields and hands the line data a cell by id.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "dataset/QVText.h"
#include "platform/text/Sjis.h"

template <class ROW>
struct BEPPYOUCELL {
    int32_t id;  // print-item id
    std::variant<std::string ROW::*, CQVText ROW::*, double ROW::*, int32_t ROW::*> field;
    int32_t width = 0;  // texts: bytes of the field, the terminator included
};

template <class ROW>
using BEPPYOUCELLS = std::vector<BEPPYOUCELL<ROW>>;

// A cell of a field of ROW or of one of its bases: a text of `width` bytes,
// an amount or a count.
template <class ROW, class BASE>
BEPPYOUCELL<ROW> Cell(int32_t id, std::string BASE::*field, int32_t width) {
    return {id, static_cast<std::string ROW::*>(field), width};
}
template <class ROW, class BASE>
BEPPYOUCELL<ROW> Cell(int32_t id, CQVText BASE::*field, int32_t width) {
    return {id, static_cast<CQVText ROW::*>(field), width};
}
template <class ROW, class BASE>
BEPPYOUCELL<ROW> Cell(int32_t id, double BASE::*field) {
    return {id, static_cast<double ROW::*>(field), 0};
}
template <class ROW, class BASE>
BEPPYOUCELL<ROW> Cell(int32_t id, int32_t BASE::*field) {
    return {id, static_cast<int32_t ROW::*>(field), 0};
}

// Calls `visit` with the value of a cell of a row: its text, amount or count.
template <class ROW, class VISIT>
void VisitCell(const BEPPYOUCELL<ROW>& cell, const ROW& row, VISIT&& visit) {
    std::visit([&](auto member) { visit(row.*member); }, cell.field);
}

// Adds every amount cell of `row` into `total`.
template <class ROW>
void AddAmountCells(const BEPPYOUCELLS<ROW>& cells, ROW& total, const ROW& row) {
    for (const auto& c : cells)
        if (auto* m = std::get_if<double ROW::*>(&c.field)) total.*(*m) += row.*(*m);
}

// Cuts every text cell to its field at a character boundary.
template <class ROW>
void FitTextCells(const BEPPYOUCELLS<ROW>& cells, ROW& row) {
    for (const auto& c : cells) {
        if (auto* m = std::get_if<std::string ROW::*>(&c.field)) sjis::CutBytes(row.*(*m), c.width - 1);
        if (auto* m = std::get_if<CQVText ROW::*>(&c.field)) {
            CQVText& text = row.*(*m);
            const std::size_t keep = sjis::CutOffset(text.view(), c.width - 1);
            if (keep < text.size()) text = text.view().substr(0, keep);
        }
    }
}

// The cell of an id; null when the form has none.
template <class ROW>
const BEPPYOUCELL<ROW>* FindCell(const BEPPYOUCELLS<ROW>& cells, int32_t id) {
    for (const auto& c : cells)
        if (c.id == id) return &c;
    return nullptr;
}

// The amount of an amount cell of a row; 0 for any other id.
template <class ROW>
double CellAmount(const BEPPYOUCELLS<ROW>& cells, const ROW& row, int32_t id) {
    const BEPPYOUCELL<ROW>* c = FindCell(cells, id);
    if (!c) return 0;
    auto* m = std::get_if<double ROW::*>(&c->field);
    return m ? row.*(*m) : 0;
}
