/*
 * Describes the reports as constant tables: column lists, and a list of reports that refer to
 * them. FindReport picks a report by its position, not by searching for its number. A column's
 * place in its list is its place on the page and the index of its cells and totals, so the order
 * matters. Its kind decides the rest: Whole and Amount are right-aligned, and only Amount is
 * totalled. The definitions hold spans onto the lists, which therefore have to last as long as the
 * run.
 */
#include "qztrun/report_defs.h"

#include <array>

namespace qztrun {
namespace {

using K = ColumnKind;

// One column list per table kind; reports of the same table share it.
// LNAME holds the whole customer name; FNAME the batch the row was entered
// in (the etch account, "_" and the day of entry: "AB12_372006").
constexpr Column kEtch[] = {{"APP_DTE", "Date", K::Date},      {"LNAME", "Customer Name", K::Text},
                            {"FNAME", "Batch", K::Text},       {"VIN", "VIN", K::Text},
                            {"ETCH_CDE", "Etch Code", K::Text}, {"TERM", "Term", K::Whole},
                            {"AMT_DUE", "Amount Due", K::Amount}};
// The total line's label runs over Name and Policy, the columns before the first amount. If they
// take 300 and 100 dots with a gap of 75, a label of 520 exceeds the 475 there, and Policy grows
// by 45.
constexpr Column kCreditLife[] = {{"NAME", "Name", K::Text},           {"POL_NO", "Policy", K::Text},
                                  {"CLPREM", "CL Premium", K::Amount},  {"AHPREM", "A&H Premium", K::Amount},
                                  {"CCLPREM", "CL Refund", K::Amount},  {"CAHPREM", "A&H Refund", K::Amount}};
// TERM is Whole, so it lines up on the right like an amount but gets no total.
constexpr Column kGap[] = {{"DATE", "Date", K::Date},        {"NAME", "Name", K::Text},
                           {"PREFIX", "Prefix", K::Text},    {"WAV_NO", "Waiver", K::Text},
                           {"TERM", "Term", K::Whole},       {"REM_DUE", "Amount Due", K::Amount}};
// With no Amount column the total line is the count of dealers alone, and its label may run over
// all three columns, the last one widening if needed.
constexpr Column kDealers[] = {{"ID_NO", "Dealer", K::Whole}, {"NAME", "Name", K::Text},
                               {"USMAINT", "Maintenance Account", K::Text}};
// POL_NO is Text here and Whole in some other lists: a field's kind belongs to its table and
// cannot be carried over by name.
constexpr Column kAul[] = {{"DATE", "Date", K::Date}, {"NAME", "Name", K::Text},
                           {"POL_NO", "Contract", K::Text}, {"AMT_DUE", "Amount Due", K::Amount}};
// Contract and Service are Whole, so these numbers are never added up.
constexpr Column kProCertified[] = {{"APP_DTE", "Date", K::Date},     {"NAME", "Name", K::Text},
                                    {"PREFIX", "Prefix", K::Text},    {"POL_NO", "Contract", K::Whole},
                                    {"SVC_NO", "Service", K::Whole},  {"AMT_DUE", "Amount Due", K::Amount}};
constexpr Column kTire[] = {{"APP_DTE", "Date", K::Date}, {"NAME", "Name", K::Text}, {"POL_NO", "Contract", K::Whole},
                            {"TERM", "Term", K::Whole},   {"AMT_DUE", "Amount Due", K::Amount}};
// Each of the three amounts gets its own rule and total. Eight columns make a wide page, so the
// body size may have to shrink for them to fit.
constexpr Column kPaint[] = {{"APP_DTE", "Date", K::Date},      {"NAME", "Name", K::Text},
                             {"POL_NO", "Policy", K::Whole},    {"VIN", "VIN", K::Text},
                             {"TERM", "Term", K::Whole},        {"COST", "Cost", K::Amount},
                             {"PRT_COST", "Print Cost", K::Amount}, {"SUR_CHG", "Surcharge", K::Amount}};
// The date field is APP_DATE here, not APP_DTE as in other lists; the spelling has to match the
// table. YEAR is Whole, which keeps it out of the totals.
constexpr Column kDiversifiedGap[] = {{"APP_DATE", "Date", K::Date}, {"NAME", "Name", K::Text},
                                      {"MAKE", "Make", K::Text},     {"MODEL", "Model", K::Text},
                                      {"YEAR", "Year", K::Whole},    {"VIN", "VIN", K::Text},
                                      {"S_P", "S/P", K::Text},       {"REM_DUE", "Amount Due", K::Amount}};
// AMT_DUE is a column of its own, totalled separately; nothing here derives it from the three
// amounts before it.
constexpr Column kCoolSource[] = {{"APP_DTE", "Date", K::Date}, {"NAME", "Name", K::Text},
                                  {"FWD", "FWD", K::Amount},     {"TURBO", "Turbo", K::Amount},
                                  {"LUX", "Lux", K::Amount},     {"AMT_DUE", "Amount Due", K::Amount}};
constexpr Column kSafeGuard[] = {{"CT_DTE", "Date", K::Date},    {"NAME", "Name", K::Text},
                                 {"PRODUCT", "Product", K::Text}, {"TERM", "Term", K::Whole},
                                 {"REM_DUE", "Amount Due", K::Amount}};
constexpr Column kMultiShield[] = {{"APP_DTE", "Date", K::Date}, {"NAME", "Name", K::Text},
                                   {"PREFIX", "Prefix", K::Text}, {"POL_NO", "Contract", K::Text},
                                   {"AMT_DUE", "Amount Due", K::Amount}};
constexpr Column kFit[] = {{"APP_DTE", "Date", K::Date},   {"NAME", "Name", K::Text}, {"POL_NO", "Policy", K::Whole},
                           {"VIN", "VIN", K::Text},        {"DESC1", "Plan", K::Text}, {"TERM", "Term", K::Whole},
                           {"COST", "Cost", K::Amount}};

// Entry n must stand at index n - 1, so a new report goes at the end and kLastReport grows with
// it. An entry left out would still compile, leaving an empty definition at the end. Reports that
// share a table, such as 4 and 5, differ here in number and title alone. Report 6 is not by
// dealer, so its total counts dealers instead of contracts.
constexpr std::array<ReportDef, kLastReport> kReports{{
    {1, "AFI Etch", "ETCH.DBF", kEtch, true},
    {2, "American Heritage Life", "Zarvo.dbf", kCreditLife, true},
    {3, "Arkansas Bankers Life", "Zarvo.dbf", kCreditLife, true},
    {4, "Auto Gap", "Gap.dbf", kGap, true},
    {5, "Auto Gap Xtend", "Gap.dbf", kGap, true},
    {6, "US Maintenance", "Name.dbf", kDealers, false},
    {7, "AUL Contracts", "Dent.dbf", kAul, true},
    {8, "IAS Gap (Used Gap I)", "Gap.dbf", kGap, true},
    {9, "USW Gap", "Gap.dbf", kGap, true},
    {10, "Auto Save", "Autosave.dbf", kProCertified, true},
    {11, "Tire and Wheel", "TIRE.DBF", kTire, true},
    {12, "Dent Zone Alt", "Dent.dbf", kAul, true},
    {13, "Central States Life", "Zarvo.dbf", kCreditLife, true},
    {14, "CNA Gap", "Gap.dbf", kGap, true},
    {15, "Pro Certified", "Autosave.dbf", kProCertified, true},
    {16, "Xzilon", "PAINT.DBF", kPaint, true},
    {17, "Deversified GAP", "Gap_Pin.dbf", kDiversifiedGap, true},
    {18, "CNA Tire and Wheel", "TIRE.DBF", kTire, true},
    {19, "CoolSource", "COOLSOURCE.DBF", kCoolSource, true},
    {20, "US Etch Alt", "ETCH.DBF", kEtch, true},
    {21, "USW Gap Alt", "Gap.dbf", kGap, true},
    {22, "Safe Guard", "GAP_SG.DBF", kSafeGuard, true},
    {23, "Guarantee Trust Life", "Zarvo.dbf", kCreditLife, true},
    {24, "Multi-Shield", "Pre_Pay.dbf", kMultiShield, true},
    {25, "Xzilon FIT", "XFIT.DBF", kFit, true},
}};

}  // namespace

// The range is checked before indexing: 0 and 26 give nullptr, while 1 and 25 give the first and
// last entries. The result points into the constant list, so it stays valid for the whole run and
// is not to be freed.
const ReportDef* FindReport(int number) {
    if (number < kFirstReport || number > kLastReport) return nullptr;
    return &kReports[number - 1];
}

}  // namespace qztrun
