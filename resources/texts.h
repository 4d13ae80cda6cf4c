#pragma once
// Texts that the resources and the code share.
namespace resources {

// The maker's line on the start-up picture and in the About box.
inline constexpr const char* kMakerLine = "Quennet Software";
// The maker's contact line, the About box's link.
inline constexpr const char* kContactLine =
    "Support: <a href=\"mailto:support@quennet.example\">support@quennet.example</a>";
// The program's version number.
inline constexpr const char* kVersion = "1.0";

}  // namespace resources
