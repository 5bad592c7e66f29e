// molaris-tool: headless entry point (filled in as the engine grows).
#include <cstdio>

int main() {
    std::puts("molaris-tool");
    return 0;
}
