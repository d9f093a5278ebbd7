// Checks every content file: the build list, the balance records, every scene and template with
// every reference resolved. Exits 1 and lists the faults when anything is broken.

#include <iostream>

#include "lab/ContentCheck.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : BRIMVALE_CONTENT_DIR;
    platform::log::SetConsoleLevel(platform::LogLevel::Error);
    const Brimvale::ContentReport report = Brimvale::CheckContent(root);
    for (const std::string& error : report.errors) {
        std::cout << "error: " << error << "\n";
    }
    if (!report.errors.empty()) {
        std::cout << "content-check: " << report.errors.size() << " fault(s) in " << root.string()
                  << "\n";
        return 1;
    }
    std::cout << "content-check: OK (" << report.filesChecked << " files)\n";
    return 0;
}
