#pragma once
// Entry controls of number fields admit only numbers that their field can
// hold: the sign and the whole digits together no wider than the field
// leaves them beside the decimals, so that nothing typed is stored cut or
// refused by the table later (a term of N 1 takes 0 to 9, an amount of
// N 8.2 up to 99999.99 and down to -9999.99). An edit's own picture of
// nines narrows that further.
namespace gui {
class WINDOW;
}

namespace vehicle {

// Applies to every single-line edit of the window whose field spec is numeric.
void FitNumbersToFields(gui::WINDOW& window);

}  // namespace vehicle
