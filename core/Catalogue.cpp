/*
 * Holds the catalogue's fixed tables: the display names of the ten styles and the five sentiments,
 * and the bitmap id for each style and sentiment pair. pictureId is the checked way to turn two
 * list indexes into an id.
 */
#include "Catalogue.h"

namespace quorvix::catalogue {

const std::array<const char *, kStyles> styleNames{
    "Lady Quorvix", "Icon Quorvix", "Bare Quorvix",   "Attitude Quorvix", "Aristocratic Quorvix",
    "B&W Quorvix",  "Pink Quorvix", "Medium Quorvix", "Dark Quorvix",     "Darkest Quorvix",
};

const std::array<const char *, kSentiments> sentimentNames{
    "Non-Verbal--Bone Alone", "Latin", "New World", "Irish & Scot", "Litterati",
};

// Rows follow styleNames order and columns sentimentNames order, so a list index from either list
// indexes this table directly.
const std::array<std::array<int, kSentiments>, kStyles> pictureTable{{
    {133, 134, 135, 136, 137}, // Lady
    {127, 107, 108, 109, 110}, // Icon
    {111, 112, 113, 114, 115}, // Bare
    {116, 117, 118, 119, 120}, // Attitude
    {121, 122, 123, 124, 125}, // Aristocratic
    {128, 129, 130, 131, 132}, // B&W
    {138, 139, 140, 141, 142}, // Pink
    {143, 144, 145, 146, 147}, // Medium
    {148, 149, 150, 151, 152}, // Dark
    {153, 154, 155, 156, 157}, // Darkest
}};

int pictureId(int style, int sentiment)
{
    // Any negative or too large index gives -1. For example, style 0 with sentiment 3 passes and
    // yields 136.
    if (style < 0 || style >= kStyles || sentiment < 0 || sentiment >= kSentiments)
        return -1;
    return pictureTable[std::size_t(style)][std::size_t(sentiment)];
}

} // namespace quorvix::catalogue
