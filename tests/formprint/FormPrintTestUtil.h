#pragma once
// Helpers of the form print tests: the GUI object that fonts and PDF output
// need, definition files written from UTF-8 text, and outside tools.
#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "formprint/PCCust.h"
#include "platform/text/Sjis.h"
#include "tests/support/TestEnv.h"

namespace fptest {

inline void EnsureApp() {
    static int argc = 1;
    static char name[] = "test_formprint";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QGuiApplication app(argc, argv);
}

// Writes the UTF-8 lines as a Shift_JIS definition file with CR LF line ends.
inline void WriteDefinition(const std::filesystem::path& path, const std::string& utf8) {
    std::string text;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t nl = utf8.find('\n', start);
        std::string line = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        text += line + "\r\n";
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::ofstream(path, std::ios::binary) << sjis::ToCp932(text);
}

// Standard output of a command; empty when it cannot run.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    ::pclose(pipe);
    return out;
}

// A preview job (print type 6) started over a definition written from UTF-8
// text into a folder of its own.
struct PreviewJob {
    qvtest::TempDir dir{"preview"};
    CPCCust job;
    int started = 0;  // the answer of StartPcust
    explicit PreviewJob(const std::string& definition) {
        EnsureApp();
        auto path = dir.path() / "PREVIEW.TPT";
        WriteDefinition(path, definition);
        started = job.StartPcust(path.c_str(), "", 6, 1, -1, 1, "", 0, 0, nullptr);
    }
    const PrnPageList& Pages() const { return job.GetPrnDoc()->GetPages(); }
};

inline std::filesystem::path FixtureDir() { return std::filesystem::path(QV_SOURCE_DIR) / "tests/fixtures/formprint"; }

}  // namespace fptest
