#pragma once
// A keyboard event as the edit engines take it: a key press with its
// virtual-key code, or a typed character with its character code. Some
// branches compare the code whatever the message, so a typed "#" (35)
// meets the End key's (35) branch.
namespace controls {

enum class KeyMessage { KeyDown, KeyUp, Char };

struct KeyEvent {
    KeyMessage message;
    int code;
    static KeyEvent Down(int code) { return {KeyMessage::KeyDown, code}; }
    static KeyEvent Up(int code) { return {KeyMessage::KeyUp, code}; }
    static KeyEvent Typed(char c) { return {KeyMessage::Char, static_cast<unsigned char>(c)}; }
};

// Virtual-key codes used by the engines.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
}  // namespace vk

}  // namespace controls
