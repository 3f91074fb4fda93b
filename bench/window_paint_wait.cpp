// Waits until a toplevel window, found by its WM_WINDOW_ROLE, shows enough pixels
// of the given colours, and prints the milliseconds since START (wall-clock
// nanoseconds, as `date +%s%N` prints them); exits 1 on timeout. Toplevels are
// redirected off screen (Composite), so a window's own pixels are read even where
// another window covers it, as the output window covers the main one on a single
// monitor.
//
//   window_paint_wait START_NS ROLE RRGGBB[,RRGGBB...] MIN_PIXELS [TIMEOUT_MS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Returning normally keeps an X error from ending the process. The failing request reports failure
// instead, for example on a window destroyed between the tree query and the attribute or image
// read.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

// Wall-clock nanoseconds since the Unix epoch, the same scale as START, so subtracting START gives
// the elapsed time.
long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool has_role(Display* d, Window w, const std::string& role) {
  // The static keeps the atom interned on the first call, for the one display that main opens.
  static const Atom role_atom = XInternAtom(d, "WM_WINDOW_ROLE", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  // Reads at most 64 32-bit units (256 bytes) of a property of any type. Xlib ends the returned
  // data with a null byte, so it compares as a C string.
  if (XGetWindowProperty(d, w, role_atom, 0, 64, False, AnyPropertyType, &type, &format, &n, &after, &data) !=
      Success)
    return false;
  bool match = data && role == reinterpret_cast<char*>(data);
  if (data) XFree(data);
  return match;
}

Window find_viewable(Display* d, const std::string& role) {
  Window root_ret, parent;
  Window* children = nullptr;
  unsigned int n = 0;
  // Only direct children of the root are searched, so a window nested below another child of the
  // root is never found.
  if (!XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) return 0;
  Window found = 0;
  // XQueryTree lists children bottom to top, so the lowest viewable match is taken.
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && has_role(d, children[i], role))
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

std::size_t count_pixels(Display* d, Window w, const std::vector<unsigned long>& colours) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 0;
  // With the subwindows redirected, this pixmap holds the window's own contents even where another
  // window covers it.
  Pixmap pixels = XCompositeNameWindowPixmap(d, w);
  XImage* img = XGetImage(d, pixels, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  XFreePixmap(d, pixels);
  if (!img) return 0;
  std::size_t hits = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      // A fast path reads 32-bit pixels straight from each row; other pixel sizes go through
      // XGetPixel.
      unsigned long p = img->bits_per_pixel == 32
                            ? reinterpret_cast<const std::uint32_t*>(img->data + y * img->bytes_per_line)[x]
                            : XGetPixel(img, x, y);
      // Drops the top byte so that it cannot spoil the comparison: 0xff336699 becomes 0x336699 and
      // matches "336699".
      p &= 0xffffff;
      // A colour listed twice counts each matching pixel twice.
      for (unsigned long c : colours)
        if (p == c) ++hits;
    }
  XDestroyImage(img);
  return hits;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s START_NS ROLE RRGGBB[,RRGGBB...] MIN_PIXELS [TIMEOUT_MS]\n", argv[0]);
    return 2;
  }
  const long long start = std::atoll(argv[1]);
  const std::string role = argv[2];
  std::vector<unsigned long> colours;
  // strtok splits argv[3] in place: "ff0000,00ff00" gives two colours. A token that is not hex
  // parses as 0.
  for (char* tok = std::strtok(argv[3], ","); tok; tok = std::strtok(nullptr, ","))
    colours.push_back(std::strtoul(tok, nullptr, 16));
  const std::size_t min_pixels = std::strtoul(argv[4], nullptr, 10);
  // With no TIMEOUT_MS the wait ends after 30000 ms.
  const long long timeout_ms = argc > 5 ? std::atoll(argv[5]) : 30000;

  Display* d = nullptr;
  while (!(d = XOpenDisplay(nullptr))) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  XSetErrorHandler(ignore_errors);
  // Automatic redirection keeps the server drawing the screen as before while giving each toplevel
  // the off-screen pixmap that count_pixels reads.
  XCompositeRedirectSubwindows(d, DefaultRootWindow(d), CompositeRedirectAutomatic);
  // Time is counted from START, not from this program's launch, so time spent before it ran uses
  // up the timeout too.
  while ((now_ns() - start) / 1000000 < timeout_ms) {
    // The window is looked up again on every pass, so one that maps late or is replaced is still
    // found.
    if (Window w = find_viewable(d, role); w && count_pixels(d, w, colours) >= min_pixels) {
      // If START was 1500000000 ns ago, this prints 1500.
      std::printf("%lld\n", (now_ns() - start) / 1000000);
      return 0;
    }
    // Polls about every 4 ms, plus the time a pass takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  std::fprintf(stderr, "window_paint_wait: %s not painted within %lld ms\n", role.c_str(), timeout_ms);
  return 1;
}
