// SPDX-License-Identifier: GPL-3.0-or-later
// varek-xsmoke: drives the installed program in a real X server. It starts the program, waits for the
// main window and its lit LCD, optionally saves a picture of the window, optionally checks the presses
// a user makes against the displays varek-sim shows (--presses), clicks KeyF, closes the window the way
// a window manager does and expects the program to end cleanly.
//   varek-xsmoke [--expect-text] [--screenshot FILE] [--presses DIR] -- PROGRAM [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kTitle = "Виртуальный прибор VAREK";
constexpr int kLcdX = 69, kLcdY = 148, kLcdW = 256, kLcdH = 128;
constexpr unsigned long kLit = 0xC0E000, kDark = 0x000000;

Display* display;
pid_t program = -1;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "varek-xsmoke: %s\n", what);
  if (program > 0) kill(program, SIGKILL);
  std::exit(1);
}

// Waits until `done` holds, checking every 50 ms, for at most `seconds`; the program must keep running.
bool WaitFor(int seconds, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    int status = 0;
    if (waitpid(program, &status, WNOHANG) == program) {
      program = -1;
      Fail("the program ended on its own");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string Title(Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  std::string title;
  if (XGetWindowProperty(display, window, name, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success && data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

Window FindMainWindow() {
  Window root_return, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count);
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        Title(children[i]).rfind(kTitle, 0) == 0)  // a connected line's name may follow
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned long> pixels;  // 0xRRGGBB
  unsigned long At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Shot Grab(int x, int y, int width, int height) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) Fail("cannot read the screen");
  Shot shot{width, height, {}};
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) shot.pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFF);
  XDestroyImage(image);
  return shot;
}

void SavePng(const Shot& shot, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (!file) Fail("cannot write the screenshot");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(shot.width), static_cast<png_uint_32>(shot.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<std::size_t>(shot.width) * 3);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = shot.At(x, y);
      row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(pixel >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(pixel >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(pixel);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// The LCD is lit, shows nothing but LCD colours, and (when asked) some dark pixels of a screen.
bool LcdLit(int x, int y, bool expectText) {
  const Shot lcd = Grab(x + kLcdX, y + kLcdY, kLcdW, kLcdH);
  int lit = 0, dark = 0;
  for (const unsigned long pixel : lcd.pixels) {
    if (pixel == kLit) ++lit;
    else if (pixel == kDark) ++dark;
    else return false;
  }
  return lit > 0 && (!expectText || dark > 0);
}

void Click(int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, 100);
  XSync(display, False);
}

void KeyTap(KeySym sym) {
  const KeyCode code = XKeysymToKeycode(display, sym);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
}

void InstantClick(int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The LCD's 1024 display bytes as the instrument keeps them (page by page, bit 0 the top pixel),
// read back from the window's 2 x 2 squares.
std::vector<unsigned char> LcdBytes(int x, int y) {
  const Shot lcd = Grab(x + kLcdX, y + kLcdY, kLcdW, kLcdH);
  std::vector<unsigned char> bytes(1024, 0);
  for (int page = 0; page < 8; ++page)
    for (int column = 0; column < 128; ++column)
      for (int bit = 0; bit < 8; ++bit)
        if (lcd.At(column * 2, (page * 8 + bit) * 2) == kDark)
          bytes[static_cast<std::size_t>(page * 128 + column)] |= static_cast<unsigned char>(1u << bit);
  return bytes;
}

// The LCD once it has stopped changing: the same for a second (20 checks in a row), which a loaded
// machine's pauses between frames do not reach.
std::vector<unsigned char> SettledLcd(int x, int y) {
  std::vector<unsigned char> last;
  int same = 0;
  WaitFor(20, [&] {
    std::vector<unsigned char> now = LcdBytes(x, y);
    same = now == last ? same + 1 : 0;
    last = std::move(now);
    return same == 20;
  });
  return last;
}

// The display bytes varek-sim printed with --hex into FILE: eight lines of 128 bytes.
std::vector<unsigned char> ReadHex(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) Fail("cannot read an expected display");
  std::vector<unsigned char> bytes;
  unsigned int byte = 0;
  while (std::fscanf(file, "%2x", &byte) == 1) bytes.push_back(static_cast<unsigned char>(byte));
  std::fclose(file);
  if (bytes.size() != 1024) Fail("an expected display does not hold 1024 bytes");
  return bytes;
}

// The LCD comes to show `expected` (however slowly a loaded machine runs the presses) and stays so for
// a second: a lost press never gets there, an invented one moves it on.
void ExpectLcd(int x, int y, const std::string& expected, const char* what) {
  const std::vector<unsigned char> wanted = ReadHex(expected);
  std::vector<unsigned char> shown;
  WaitFor(20, [&] { return (shown = LcdBytes(x, y)) == wanted; });
  if (shown == wanted) {
    Pause(1000);
    shown = LcdBytes(x, y);
  }
  if (shown != wanted) {
    std::fprintf(stderr, "varek-xsmoke: %s: the LCD differs from %s; it shows:\n", what, expected.c_str());
    for (std::size_t i = 0; i < shown.size(); ++i) std::fprintf(stderr, "%02x%s", shown[i], i % 128 == 127 ? "\n" : "");
    Fail("a press was lost or invented");
  }
}

// Reads the screen as a screen recorder does, a few times a second, until killed.
pid_t StartScreenGrabber() {
  const pid_t grabber = fork();
  if (grabber == 0) {
    Display* own = XOpenDisplay(nullptr);
    if (!own) _exit(1);
    const Window root = DefaultRootWindow(own);
    XWindowAttributes attributes;
    XGetWindowAttributes(own, root, &attributes);
    for (;;) {
      XImage* image = XGetImage(own, root, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
      if (image) XDestroyImage(image);
      Pause(150);
    }
  }
  return grabber;
}

// The presses a user makes, checked against the LCD that varek-sim shows for the same keys on a
// fresh image (the files in `expected`): a held F under a screen grabber is one F, ten instant
// clicks and ten instant taps are ten steps each, and a key released in another window is let go of.
void CheckPresses(Window window, int x, int y, const std::string& expected) {
  const std::vector<unsigned char> live = ReadHex(expected + "/live.hex");
  if (!WaitFor(10, [&] { return LcdBytes(x, y) == live; })) Fail("the measurement screen did not come up");
  XSetInputFocus(display, window, RevertToParent, CurrentTime);  // no window manager gives it
  XSync(display, False);
  Pause(200);
  const pid_t grabber = StartScreenGrabber();
  const KeyCode f = XKeysymToKeycode(display, XK_Right);
  XTestFakeKeyEvent(display, f, True, CurrentTime);
  XSync(display, False);
  Pause(2000);
  XTestFakeKeyEvent(display, f, False, CurrentTime);
  XSync(display, False);
  kill(grabber, SIGKILL);
  waitpid(grabber, nullptr, 0);
  ExpectLcd(x, y, expected + "/menu.hex", "F held for 2 s under a screen grabber");

  for (int click = 0; click < 10; ++click) {
    InstantClick(x + 198, y + 461);  // KeyRight
    Pause(30);
  }
  ExpectLcd(x, y, expected + "/ten-clicks.hex", "10 instant clicks on +");
  for (int tap = 0; tap < 10; ++tap) {
    KeyTap(XK_Down);
    Pause(30);
  }
  ExpectLcd(x, y, expected + "/ten-taps.hex", "10 instant taps of Down");

  // A held key shows pressed: with "−" held, once its step is drawn, the window differs from the one
  // after its release only in the key's area.
  const std::vector<unsigned char> beforeHeld = SettledLcd(x, y);
  XTestFakeMotionEvent(display, -1, x + 117, y + 461, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  // Shot as soon as the step is there: the key's repeat begins later.
  if (!WaitFor(20, [&] { return LcdBytes(x, y) != beforeHeld; })) Fail("holding the - key did not step");
  const Shot heldShot = Grab(x, y, 792, 501);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  const auto keyShown = [&] { return Grab(x + 96, y + 440, 43, 43).pixels; };
  const std::vector<unsigned long> heldKey = keyShown();
  WaitFor(20, [&] { return keyShown() != heldKey; });  // the key drawn released
  SettledLcd(x, y);
  const Shot releasedShot = Grab(x, y, 792, 501);
  int changed = 0;
  for (int row = 0; row < 501; ++row)
    for (int column = 0; column < 792; ++column)
      if (heldShot.At(column, row) != releasedShot.At(column, row)) {
        ++changed;
        if (column < 96 || column >= 96 + 43 || row < 440 || row >= 440 + 43) {
          std::fprintf(stderr, "varek-xsmoke: the window differs at %d, %d\n", column, row);
          Fail("holding a key changed the window outside the key's area");
        }
      }
  if (changed == 0) Fail("a held key looks the same as a released one");

  // Down held, the focus moved to another window, Down released there.
  const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 900, 0, 100, 100, 0, 0, 0);
  XMapWindow(display, other);
  XSync(display, False);
  const KeyCode down = XKeysymToKeycode(display, XK_Down);
  XTestFakeKeyEvent(display, down, True, CurrentTime);
  XSync(display, False);
  Pause(1500);
  XSetInputFocus(display, other, RevertToParent, CurrentTime);
  XSync(display, False);
  XTestFakeKeyEvent(display, down, False, CurrentTime);
  XSync(display, False);
  const std::vector<unsigned char> released = SettledLcd(x, y);
  Pause(1500);
  if (LcdBytes(x, y) != released) Fail("a key released in another window kept stepping");
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  Pause(200);
  InstantClick(x + 117, y + 461);  // KeyLeft
  if (!WaitFor(20, [&] { return LcdBytes(x, y) != released; })) Fail("after the focus came back, KeyLeft did nothing");
  XDestroyWindow(display, other);
  XSync(display, False);
}

void RequestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
  bool expectText = false;
  const char* screenshot = nullptr;
  const char* presses = nullptr;
  int first = 1;
  for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
    if (std::strcmp(argv[first], "--expect-text") == 0) expectText = true;
    else if (std::strcmp(argv[first], "--screenshot") == 0 && first + 1 < argc) screenshot = argv[++first];
    else if (std::strcmp(argv[first], "--presses") == 0 && first + 1 < argc) presses = argv[++first];
  }
  if (first + 1 >= argc) {
    std::fprintf(stderr, "usage: varek-xsmoke [--expect-text] [--screenshot FILE] [--presses DIR] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  display = XOpenDisplay(nullptr);
  if (!display) Fail("no X display");
  int event, error, major, minor;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) Fail("the X server has no XTEST");

  program = fork();
  if (program == 0) {
    execv(argv[first + 1], argv + first + 1);
    _exit(127);
  }

  Window window = 0;
  if (!WaitFor(30, [&] { return (window = FindMainWindow()) != 0; })) Fail("the main window did not appear");
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  if (attributes.width != 792 || attributes.height != 501) Fail("the window is not 792 x 501");
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  if (!WaitFor(20, [&] { return LcdLit(x, y, expectText); })) Fail("the LCD did not light up with a screen on it");
  if (screenshot) {
    // The picture waits until the screen is drawn completely: the LCD the same at five checks in a row.
    std::vector<unsigned long> last;
    int same = 0;
    WaitFor(5, [&] {
      Shot lcd = Grab(x + kLcdX, y + kLcdY, kLcdW, kLcdH);
      same = lcd.pixels == last ? same + 1 : 0;
      last = std::move(lcd.pixels);
      return same == 4;
    });
    SavePng(Grab(x, y, 792, 501), screenshot);
  }

  if (presses) CheckPresses(window, x, y, presses);

  Click(x + 279, y + 461);  // KeyF
  if (!WaitFor(5, [&] { return LcdLit(x, y, false); })) Fail("the LCD went out after KeyF");

  RequestClose(window);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(program, &status, WNOHANG) == program) {
      program = -1;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
      Fail("the program did not end cleanly after its window was closed");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Fail("the program did not end after its window was closed");
}
