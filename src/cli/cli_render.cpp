#include "cli/cli.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Screens larger than this give images that no viewer wants.
constexpr int kMaxScreen = 8192;

bool ParseScreen(const std::string& text, int* width, int* height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 ||
        text.size() - x - 1 > 5)
        return false;
    int w = 0, h = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == x)
            continue;
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return false;
        int& v = i < x ? w : h;
        v = v * 10 + (ch - '0');
    }
    if (w < 1 || h < 1 || w > kMaxScreen || h > kMaxScreen)
        return false;
    *width = w;
    *height = h;
    return true;
}

bool EndsWith(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char a = s[s.size() - n + i];
        const char lower = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
        if (lower != suffix[i])
            return false;
    }
    return true;
}

// The drawing program lies beside this one.
std::string RenderProgram()
{
    std::vector<char> path(PATH_MAX + 1, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), PATH_MAX);
    if (n <= 0)
        return "tkv-render";
    std::string self(path.data(), static_cast<size_t>(n));
    const size_t slash = self.rfind('/');
    return self.substr(0, slash + 1) + "tkv-render";
}

} // namespace

int RunRender(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    int width = 1280, height = 1024;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--screen") {
            if (i + 1 >= args.size() || !ParseScreen(args[i + 1], &width, &height)) {
                std::cerr << "tkv-calc: --screen erwartet BREITExHOEHE, je 1 bis " << kMaxScreen
                          << " (z. B. 1280x1024)\n";
                return PrintUsage(true);
            }
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            return PrintUsage(true);
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2)
        return PrintUsage(true);
    const std::string& out = files[0];
    const char* format = EndsWith(out, ".svg") ? "svg" : EndsWith(out, ".png") ? "png" : nullptr;
    if (!format) {
        std::cerr << "tkv-calc: " << out << ": das Bild muss auf .png oder .svg enden\n";
        return PrintUsage(true);
    }

    // Drawing needs the window library; the report, the JSON and the sweep
    // do not, so it lives in a program of its own.
    const std::string program = RenderProgram();
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    const char* argv[] = {program.c_str(), format,   out.c_str(), files[1].c_str(),
                          w.c_str(),       h.c_str(), nullptr};
    execv(program.c_str(), const_cast<char* const*>(argv));
    std::cerr << "tkv-calc: --render: " << program << ": " << std::strerror(errno) << "\n";
    return 1;
}
