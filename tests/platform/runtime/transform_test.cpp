/*
 * Runs numbers through Transform under picture strings and compares both the text and the overflow
 * flag. A picture is an optional @ part with function letters, then a template whose nines are
 * digit places. Comma and point in it stand for the separators in the settings, while a colon or
 * dash is shown as it is. Without a template the integer part gets ten places. The last test
 * covers the template built from a field's width and decimals.
 */
#include "runtime/settings.h"
#include "runtime/transform.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TransformCase {
    // With @( negatives go in brackets; @X appends DB to negatives and @C appends CR to positives;
    // @Z blanks a number that rounds to zero; @B moves the number to the left. Brackets and
    // letters keep their places even when unused: @X 9,999.99 is 11 characters wide for 1234.5 and
    // -1234.5 alike.
    const char* picture;
    double value;
    // Matters only without a template: 12.5 with 1 decimal still shows as 12.50 under 9,999.99.
    int decimals;
    char decimalSep;
    char thousandsSep;
    const char* text;
    // When set, the text is asterisks over the full width, added places included: @X 999 gives
    // six.
    bool overflow;
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.value << " under '" << c.picture << "' with '" << c.decimalSep << "'";
}

class TransformNumber : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformNumber, ShowsUnderPicture) {
    rt::SettingsGuard guard;
    const TransformCase& c = GetParam();
    // Pictures are written with a point for decimals whatever the settings say; with the two
    // separators swapped, 9,999.99 shows 1234.5 as 1.234,50.
    rt::settings().decimalSep = c.decimalSep;
    rt::settings().thousandsSep = c.thousandsSep;
    rt::Formatted f = rt::Transform(rt::Number{c.value, c.decimals}, c.picture);
    EXPECT_EQ(f.text, c.text) << c.picture << " " << c.value;
    EXPECT_EQ(f.overflow, c.overflow) << c.picture << " " << c.value;
}

// A plain minus sign takes a place of the template: -123.46 fits the eight places of 9,999.99, but
// -1,234.50 needs nine. A thousands separator with no digit before it becomes a blank or the fill
// character, so 12.5 under $$$,$$9.99 has five dollar signs.
INSTANTIATE_TEST_SUITE_P(Table, TransformNumber, ::testing::Values(
    // Plain templates, zero, sign, rounding, separators.
    TransformCase{"9,999.99", 1234.5, 1, '.', ',', "1,234.50", false},
    TransformCase{"9,999.99", 0, 0, '.', ',', "    0.00", false},
    TransformCase{"9,999.99", 12.5, 1, '.', ',', "   12.50", false},
    TransformCase{"9,999.99", -12.5, 1, '.', ',', "  -12.50", false},
    TransformCase{"9,999.99", -123.456, 3, '.', ',', " -123.46", false},
    TransformCase{"9,999.99", -0.5, 1, '.', ',', "   -0.50", false},
    TransformCase{"9,999.99", -1234.5, 1, '.', ',', "********", true},
    TransformCase{"9,999.99", 12345, 0, '.', ',', "********", true},
    TransformCase{"9,999.99", 9999.999, 3, '.', ',', "********", true},  // rounds up past the width
    TransformCase{"9,999.99", 1234.5, 1, ',', '.', "1.234,50", false},
    TransformCase{"999", 0, 0, '.', ',', "  0", false},
    TransformCase{"999", -5, 0, '.', ',', " -5", false},
    TransformCase{"999", 2.5, 1, '.', ',', "  3", false},
    TransformCase{".99", 0.5, 1, '.', ',', ".50", false},
    TransformCase{"99:99", 1230, 0, '.', ',', "12:30", false},
    TransformCase{"99:99", 930, 0, '.', ',', " 9:30", false},
    TransformCase{"999-999-9999", 5551234567.0, 0, '.', ',', "555-123-4567", false},
    // Fills.
    TransformCase{"$$$,$$9.99", 12.5, 1, '.', ',', "$$$$$12.50", false},
    TransformCase{"***,**9.99", -12.5, 1, '.', ',', "****-12.50", false},
    TransformCase{"***,**9.99", 1234, 0, '.', ',', "**1,234.00", false},
    // Function letters.
    TransformCase{"@( 9,999.99", -1234.5, 1, '.', ',', "(1,234.50)", false},
    TransformCase{"@( 9,999.99", -12.5, 1, '.', ',', "   (12.50)", false},
    TransformCase{"@( 9,999.99", 12.5, 1, '.', ',', "    12.50 ", false},
    TransformCase{"@X 9,999.99", -1234.5, 1, '.', ',', "1,234.50 DB", false},
    TransformCase{"@X 9,999.99", 1234.5, 1, '.', ',', "1,234.50   ", false},
    TransformCase{"@C 9,999.99", 1234.5, 1, '.', ',', "1,234.50 CR", false},
    TransformCase{"@C 9,999.99", 0, 0, '.', ',', "    0.00   ", false},
    TransformCase{"@XC 9,999.99", -1, 0, '.', ',', "    1.00 DB", false},
    TransformCase{"@Z 9,999.99", 0.001, 3, '.', ',', "        ", false},
    TransformCase{"@Z 9,999.99", 0.5, 1, '.', ',', "    0.50", false},
    TransformCase{"@B 9,999.99", 12.5, 1, '.', ',', "12.50   ", false},
    TransformCase{"@X 999", 12345, 0, '.', ',', "******", true},
    // Default form: no template.
    TransformCase{"", 12.5, 2, '.', ',', "        12.50", false},
    TransformCase{"", 12.5, 2, ',', '.', "        12,50", false},
    TransformCase{"", -7, 0, '.', ',', "        -7", false},
    TransformCase{"@(", -7, 0, '.', ',', "         (7)", false},
    TransformCase{"", 12345678901.0, 0, '.', ',', "**********", true}));

TEST(TransformNumber, DefaultTemplateOfAFieldWithoutPicture) {
    // The width includes the point: 8 - 2 - 1 leaves five integer places.
    EXPECT_EQ(rt::DefaultNumberTemplate(8, 2), "99999.99");
    EXPECT_EQ(rt::DefaultNumberTemplate(5, 0), "99999");
    // No room is left for an integer part, so only the point and the decimals remain, three
    // characters for a width of 2.
    EXPECT_EQ(rt::DefaultNumberTemplate(2, 2), ".99");
}

}  // namespace
