#include <cstdio>

int main() {
  std::puts("cantoradiant: the desktop program is not assembled yet");
  return 0;
}
