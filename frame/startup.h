#pragma once
// What the program sets up before the application object starts: the
// window library, the international settings of the user's locale (with
// four-digit years), and the field specs that templates name.
namespace frame {

void InitProgram();

}  // namespace frame
