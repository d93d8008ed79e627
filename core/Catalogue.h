#pragma once

#include <QString>

#include <array>

// The fifty stamp pictures: ten image styles by five sentiments.
namespace quorvix::catalogue {

constexpr int kStyles = 10;
constexpr int kSentiments = 5;

// Items of the console's style list, in list order.
extern const std::array<const char *, kStyles> styleNames;
// Items of the console's sentiment list, in list order.
extern const std::array<const char *, kSentiments> sentimentNames;
// Bitmap resource ids by style (row) and sentiment (column). Hand-assigned,
// not a formula.
extern const std::array<std::array<int, kSentiments>, kStyles> pictureTable;

// The id for a choice, or -1 when either index is out of range.
int pictureId(int style, int sentiment);

} // namespace quorvix::catalogue
