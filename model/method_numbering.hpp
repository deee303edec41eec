// The nine methods are counted two ways. Columns indexed by one numbering take
// only that enum, so a column cannot be read with the other count by mistake.
#pragma once
#include <array>

#include "model/fixed_array.hpp"

namespace kerop {

// Order of the tip step, the plug columns and the run state.
enum class MethodIndex : int {
    fhwa = 1, usace = 2, lambda = 3, api = 4, ngi = 5, icp_mtd = 6, fugro = 7, uwa = 8, general = 9
};

// Order of the method list of the report: selection flags, load-transfer method,
// saved curves.
enum class FlagOrder : int {
    fhwa = 1, usace = 2, lambda = 3, api = 4, general = 5, ngi = 6, icp_mtd = 7, fugro = 8, uwa = 9
};

constexpr int number(MethodIndex m) { return static_cast<int>(m); }
constexpr int number(FlagOrder f) { return static_cast<int>(f); }

constexpr FlagOrder to_flag_order(MethodIndex m) {
    constexpr std::array<FlagOrder, 9> table{FlagOrder::fhwa,   FlagOrder::usace,   FlagOrder::lambda,
                                             FlagOrder::api,    FlagOrder::ngi,     FlagOrder::icp_mtd,
                                             FlagOrder::fugro,  FlagOrder::uwa,     FlagOrder::general};
    return table[static_cast<std::size_t>(number(m) - 1)];
}

constexpr MethodIndex to_method_index(FlagOrder f) {
    constexpr std::array<MethodIndex, 9> table{MethodIndex::fhwa,  MethodIndex::usace,   MethodIndex::lambda,
                                               MethodIndex::api,   MethodIndex::general, MethodIndex::ngi,
                                               MethodIndex::icp_mtd, MethodIndex::fugro, MethodIndex::uwa};
    return table[static_cast<std::size_t>(number(f) - 1)];
}

// A per-method table whose method column is selected by one numbering only.
template <class T, std::size_t Rows, class Numbering, std::size_t Cols = 9>
struct MethodColumns {
    Array2<T, Rows, Cols> cells;
    T& operator()(long row, Numbering m) { return cells(row, number(m)); }
    const T& operator()(long row, Numbering m) const { return cells(row, number(m)); }
};

// A per-method list of values (one per method) in one numbering.
template <class T, class Numbering>
struct MethodValues {
    Array1<T, 9> values;
    T& operator()(Numbering m) { return values(number(m)); }
    const T& operator()(Numbering m) const { return values(number(m)); }
};

}  // namespace kerop
