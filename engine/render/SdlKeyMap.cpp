/*
 * Translates an SDL key symbol into the engine's key code without keeping any state. Letters,
 * digits and the first twelve function keys are runs in SDL's numbering and are converted by their
 * distance from the start of the run; the rest go through a switch, and whatever that does not
 * list becomes KEY_NONE. Several symbols can share one code, so the mapping cannot be reversed.
 */
#include "engine/render/SdlKeyMap.h"

#include <SDL_keycode.h>

namespace engine {

KeyCode keyCodeFromSdl(int32_t symbol) {
  // SDL numbers letter keys by their lower-case characters, with or without Shift. SDLK_c is 2
  // past SDLK_a and becomes KEY_A + 2, so the engine's letter codes must stay consecutive and in
  // alphabetical order.
  if (symbol >= SDLK_a && symbol <= SDLK_z) {
    return static_cast<KeyCode>(toInt(KeyCode::KEY_A) + (symbol - SDLK_a));
  }
  // The same holds for the digits from KEY_0 up: SDLK_7 becomes KEY_0 + 7. Keypad digits have
  // other symbols and are handled in the switch.
  if (symbol >= SDLK_0 && symbol <= SDLK_9) {
    return static_cast<KeyCode>(toInt(KeyCode::KEY_0) + (symbol - SDLK_0));
  }
  // The run stops at F12 because SDL numbers F13 and later apart from it; those keys end as
  // KEY_NONE.
  if (symbol >= SDLK_F1 && symbol <= SDLK_F12) {
    return static_cast<KeyCode>(toInt(KeyCode::KEY_F1) + (symbol - SDLK_F1));
  }
  switch (symbol) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::KEY_BACK;
    case SDLK_PAUSE:
      return KeyCode::KEY_PAUSE;
    case SDLK_SCROLLLOCK:
      return KeyCode::KEY_SCROLL_LOCK;
    case SDLK_PRINTSCREEN:
      return KeyCode::KEY_PRINT;
    case SDLK_SYSREQ:
      return KeyCode::KEY_SYSREQ;
    case SDLK_BACKSPACE:
      return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB:
      return KeyCode::KEY_TAB;
    // The main Return key and the keypad's Enter have separate codes, so a handler that accepts
    // either must test for both.
    case SDLK_RETURN:
      return KeyCode::KEY_RETURN;
    case SDLK_CAPSLOCK:
      return KeyCode::KEY_CAPS_LOCK;
    case SDLK_LSHIFT:
      return KeyCode::KEY_LEFT_SHIFT;
    case SDLK_RSHIFT:
      return KeyCode::KEY_RIGHT_SHIFT;
    case SDLK_LCTRL:
      return KeyCode::KEY_LEFT_CTRL;
    case SDLK_RCTRL:
      return KeyCode::KEY_RIGHT_CTRL;
    case SDLK_LALT:
      return KeyCode::KEY_LEFT_ALT;
    case SDLK_RALT:
      return KeyCode::KEY_RIGHT_ALT;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return KeyCode::KEY_MENU;
    case SDLK_INSERT:
      return KeyCode::KEY_INSERT;
    case SDLK_HOME:
      return KeyCode::KEY_HOME;
    case SDLK_PAGEUP:
      return KeyCode::KEY_PG_UP;
    case SDLK_DELETE:
      return KeyCode::KEY_DELETE;
    case SDLK_END:
      return KeyCode::KEY_END;
    case SDLK_PAGEDOWN:
      return KeyCode::KEY_PG_DOWN;
    case SDLK_LEFT:
      return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
      return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP:
      return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN:
      return KeyCode::KEY_DOWN_ARROW;
    case SDLK_NUMLOCKCLEAR:
      return KeyCode::KEY_NUM_LOCK;
    // Keypad operators stay distinct from the main keys: SDLK_KP_PLUS gives KEY_KP_PLUS, while
    // SDLK_PLUS gives KEY_PLUS.
    case SDLK_KP_PLUS:
      return KeyCode::KEY_KP_PLUS;
    case SDLK_KP_MINUS:
      return KeyCode::KEY_KP_MINUS;
    case SDLK_KP_MULTIPLY:
      return KeyCode::KEY_KP_MULTIPLY;
    case SDLK_KP_DIVIDE:
      return KeyCode::KEY_KP_DIVIDE;
    case SDLK_KP_ENTER:
      return KeyCode::KEY_KP_ENTER;
    // Keypad digits and the period take the navigation names printed on those keys, 7 being Home
    // and 0 Insert. Num Lock is not consulted, so these codes come back even while the keypad
    // types digits.
    case SDLK_KP_7:
      return KeyCode::KEY_KP_HOME;
    case SDLK_KP_8:
      return KeyCode::KEY_KP_UP;
    case SDLK_KP_9:
      return KeyCode::KEY_KP_PG_UP;
    case SDLK_KP_4:
      return KeyCode::KEY_KP_LEFT;
    case SDLK_KP_5:
      return KeyCode::KEY_KP_FIVE;
    case SDLK_KP_6:
      return KeyCode::KEY_KP_RIGHT;
    case SDLK_KP_1:
      return KeyCode::KEY_KP_END;
    case SDLK_KP_2:
      return KeyCode::KEY_KP_DOWN;
    case SDLK_KP_3:
      return KeyCode::KEY_KP_PG_DOWN;
    case SDLK_KP_0:
      return KeyCode::KEY_KP_INSERT;
    case SDLK_KP_PERIOD:
      return KeyCode::KEY_KP_DELETE;
    case SDLK_SPACE:
      return KeyCode::KEY_SPACE;
    // These symbols stand for keys, not typed characters. On a US layout Shift+1 arrives as
    // SDLK_1, so SDLK_EXCLAIM is seen only where the layout gives that character its own key. Text
    // entry cannot be built from these codes.
    case SDLK_EXCLAIM:
      return KeyCode::KEY_EXCLAM;
    case SDLK_QUOTEDBL:
      return KeyCode::KEY_QUOTE;
    case SDLK_HASH:
      return KeyCode::KEY_NUMBER;
    case SDLK_DOLLAR:
      return KeyCode::KEY_DOLLAR;
    case SDLK_PERCENT:
      return KeyCode::KEY_PERCENT;
    case SDLK_CARET:
      return KeyCode::KEY_CIRCUMFLEX;
    case SDLK_AMPERSAND:
      return KeyCode::KEY_AMPERSAND;
    case SDLK_QUOTE:
      return KeyCode::KEY_APOSTROPHE;
    case SDLK_LEFTPAREN:
      return KeyCode::KEY_LEFT_PARENTHESIS;
    case SDLK_RIGHTPAREN:
      return KeyCode::KEY_RIGHT_PARENTHESIS;
    case SDLK_ASTERISK:
      return KeyCode::KEY_ASTERISK;
    case SDLK_PLUS:
      return KeyCode::KEY_PLUS;
    case SDLK_COMMA:
      return KeyCode::KEY_COMMA;
    case SDLK_MINUS:
      return KeyCode::KEY_MINUS;
    case SDLK_PERIOD:
      return KeyCode::KEY_PERIOD;
    case SDLK_SLASH:
      return KeyCode::KEY_SLASH;
    case SDLK_COLON:
      return KeyCode::KEY_COLON;
    case SDLK_SEMICOLON:
      return KeyCode::KEY_SEMICOLON;
    case SDLK_LESS:
      return KeyCode::KEY_LESS_THAN;
    case SDLK_EQUALS:
      return KeyCode::KEY_EQUAL;
    case SDLK_GREATER:
      return KeyCode::KEY_GREATER_THAN;
    case SDLK_QUESTION:
      return KeyCode::KEY_QUESTION;
    case SDLK_AT:
      return KeyCode::KEY_AT;
    case SDLK_LEFTBRACKET:
      return KeyCode::KEY_LEFT_BRACKET;
    case SDLK_BACKSLASH:
      return KeyCode::KEY_BACK_SLASH;
    case SDLK_RIGHTBRACKET:
      return KeyCode::KEY_RIGHT_BRACKET;
    case SDLK_UNDERSCORE:
      return KeyCode::KEY_UNDERSCORE;
    case SDLK_BACKQUOTE:
      return KeyCode::KEY_GRAVE;
    case SDLK_AC_SEARCH:
      return KeyCode::KEY_SEARCH;
    default:
      return KeyCode::KEY_NONE;
  }
}

}  // namespace engine
