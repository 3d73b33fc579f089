// Fuzz harness of the form-definition reader: every input is read as a
// definition file and driven through a short print job to a preview.
//
// Built normally it first runs every input of the corpus folder as it is
// (definition files, byte for byte, that once failed or took too long), then
// a bounded, seeded mutation loop over them and the seed definitions (the
// test command runs it, in the sanitizer build as well); an input that
// crashes, hangs (watchdog) or leaks fails the run, and the input is left in
// the working folder. Built with clang and -DQV_LIBFUZZER
// -fsanitize=fuzzer,address (the preset "fuzz", in build-fuzz/),
// LLVMFuzzerTestOneInput serves libFuzzer (the corpus folder is a libFuzzer
// corpus too).
//   fuzz_definition [--runs N] [--seed S] [--seeds FOLDER] [--corpus FOLDER]
#include <QGuiApplication>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "formprint/PCCust.h"
#include "platform/text/Sjis.h"

namespace fs = std::filesystem;

namespace {

fs::path g_input;
int g_read = 0;  // inputs whose definition was read whole

bool RunJob(const fs::path& path) {
    CPCCust job;
    job.EnableSamplePrint(1);
    if (job.StartPcust(path.c_str(), "", 6, 1, -1, 1, "", 0, 0, nullptr) != 1) return false;
    job.PutFileMember("F", "値", 1);
    job.PutFileMember("PAGE", 12345, 2);
    job.PutJuncMember("X", 1);
    bool read = job.NextForm() == 1;
    if (read) ++g_read;
    for (int i = 0; i < 3; ++i) {
        job.StartBlock("B");
        job.PutData("F", "資産の名称とても長い名前");
        job.PutData("V", -1234567.5);
        job.EndBlock();
    }
    job.StartLevel(1);
    for (int i = 0; i < 3; ++i) {
        job.StartRecord();
        job.PutData("F", i);
        job.PutData("G", "ｶﾅ漢字");
        job.EndRecord();
    }
    job.EndLevel();
    job.BreakPage(1);
    job.EndPcust(nullptr);
    return read;
}

bool RunInput(const uint8_t* data, size_t size) {
    std::ofstream(g_input, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return RunJob(g_input);
}

void EnsureApp() {
    static int argc = 1;
    static char name[] = "fuzz_definition";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!QCoreApplication::instance()) static QGuiApplication app(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_input.empty()) {
        EnsureApp();
        // In the working folder, as the bounded run does; gone when the run ends.
        g_input = fs::current_path() / ("fuzz-def-" + std::to_string(::getpid()) + ".TPT");
        std::atexit([] {
            std::error_code ec;
            fs::remove(g_input, ec);
        });
    }
    RunInput(data, size);
    return 0;
}

#ifndef QV_LIBFUZZER

namespace {

const char* const kWords[] = {
    "/MACROINF", "/END", "/USERINF", "/FILEINF", "FILECNT=1", "FILECNT=2", "1=A", "2=B", "/PAGEINF A",
    "/PAGEINF B", "&FIX", "&END", "&BLOCK B", "#RECORDMEMBER", "#END", "%BOX", "%LINE", "%CIRCLE", "%STRING",
    "%BITMAP", "%END", "%FILEMEMBER", "%DATAMEMBER", "!F", "!G", "!V", "!END", "ATR=1", "ATR=2", "ATR=3", "ATR=4",
    "ATR=5", "JUNC=PRN_ON", "JUNC=PRN_OFF", "$IF X == 1", "$IF F == \"値\"", "$AND X != 2", "$OR X > 0", "$TRUE",
    "$FALSE", "$END", "$ENDIF", "$MACRO $M", "$ENDMACRO", "$M", "$REM", "$ENDREM", "XWIDTH=100", "YWIDTH=100,200",
    "XWIDTH=0", "YWIDTH=65535", "REP=3", "REP=0", "NEXTPAGE=2", "LEVEL=1", "LEVEL=2", "LINE=1,1", "LINE=0,3",
    "FORMATKIND=NEST", "FORMATKIND=SPREAD", "FORMATKIND=FIX", "WIDTHFIELD=3,2", "WIDTHFIELD=0,0", "CRAM=1",
    "CRAM=2", "ARRAY=3", "ARRAY=0", "START=0,A0", "START=1,1", "WIDTH=1,1", "WIDTH=0,0", "STARTTYPE=PRN_LINE_CLM",
    "WIDTHTYPE=PRN_LINE_CLM", "FONTSIZE=100000", "FONTSIZE=0", "FONTSIZE=350", "ARRANGEMENT=PRN_EQUALITY",
    "ARRANGEMENT=PRN_CENTER", "MARK=PRN_FIELD", "MARK=PRN_FILL", "TOP=(", "BOTTOM=)", "FILL=＊", "SAME=〃",
    "DIRECTION=PRN_ON", "PROPORTIONAL=PRN_ON", "NMARK=PRN_FIELD", "MINUS=△", "MAEZERO=PRN_ON", "CAMMA=PRN_ON",
    "SYOUSU=3", "SYOUSU_BLANK=PRN_SUPLESS", "OVERFLOW=###", "FLG=PRN_CIRCLE", "FLG=PRN_RETEN", "1=一", "ELSE=他",
    "BITMAP=../../etc/passwd", "BITMAPFILE=/etc/passwd", "POS=0,0,100,100,PAGE_MID_CENTER",
    "POSTYPE=PRN_LINE_CLM", "CIRCLETYPE=PRN_CHORD", "RADIUS=50,50", "VALUE=a,b=c", "REP_X=0,0", "REP_Y=3,2",
    "PRIORITY=X", "UNDER=PRN_FIELD_UNDER_LINE", "NET_KIND=PRN_FIELD_MAX", "UNDERSTART=0", "UNDEREND=99999",
    "NETKIND=PRN_SHADE_DARK", "PAINTCOLOR=RED", "COLOR=RED,0xFF0000", "PAPER=PRN_A3Y", "PAPER=PRN_PROPERTY",
    "OFFSET=10,20", "NODATA=0", "BLOCKSTART=0,0", "=", ",", ";", "", "   "};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

std::string Mutate(const std::string& input, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::string text = input;
    int steps = 1 + static_cast<int>(pick(2));
    for (int s = 0; s < steps; ++s) {
        auto lines = Lines(text);
        switch (pick(12)) {
        case 8:
        case 9:
        case 10:
        case 0:  // a word of the vocabulary as a new line
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size() + 1)),
                         sjis::ToCp932(kWords[pick(std::size(kWords))]));
            break;
        case 1:  // a line removed
            if (!lines.empty()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())));
            break;
        case 2:  // a line doubled
            if (!lines.empty()) {
                auto i = pick(lines.size());
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), lines[i]);
            }
            break;
        case 3:  // two lines swapped
            if (lines.size() > 1) std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
            break;
        case 4:  // a byte changed, now and then
            if (!text.empty() && pick(3) == 0) {
                text[pick(text.size())] = static_cast<char>(pick(256));
                continue;
            }
            break;
        case 5:  // cut short, now and then
            if (pick(3) == 0) {
                text.resize(pick(text.size() + 1));
                continue;
            }
            break;
        case 6:  // a number changed
            if (!lines.empty()) {
                auto& l = lines[pick(lines.size())];
                auto at = l.find_first_of("0123456789");
                if (at != std::string::npos) {
                    const char* numbers[] = {"0", "-1", "2147483647", "-2147483648", "99999", "65536", "7"};
                    l.replace(at, 1, numbers[pick(std::size(numbers))]);
                }
            }
            break;
        default:  // a run of lines copied elsewhere
            if (lines.size() > 2) {
                auto from = pick(lines.size()), n = 1 + pick(std::min<std::size_t>(8, lines.size() - from));
                std::vector<std::string> run(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                             lines.begin() + static_cast<std::ptrdiff_t>(from + n));
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())), run.begin(), run.end());
            }
            break;
        }
        text = Join(lines);
    }
    // Now and then with CR LF ends, as the files are written.
    if (pick(2) == 0) {
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        text = crlf;
    }
    return text;
}

void OnAlarm(int) {
    const char msg[] = "fuzz_definition: an input did not finish; it is kept as ";
    ssize_t r = ::write(2, msg, sizeof msg - 1);
    r = ::write(2, g_input.c_str(), std::strlen(g_input.c_str()));
    r = ::write(2, "\n", 1);
    (void)r;
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 500;
    unsigned seed = 20240601;
    fs::path seeds, inputs;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--runs") runs = std::atoi(argv[i + 1]);
        if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        if (a == "--seeds") seeds = argv[i + 1];
        if (a == "--corpus") inputs = argv[i + 1];
    }
    EnsureApp();
    g_input = fs::current_path() / ("fuzz-def-" + std::to_string(::getpid()) + ".TPT");

    // Seeds: the definitions of the test fixtures (UTF-8 text, written as the
    // reader expects them) and a minimal one of each form kind.
    std::vector<std::string> corpus;
    if (!seeds.empty() && fs::is_directory(seeds))
        for (const auto& e : fs::directory_iterator(seeds))
            if (e.path().extension() == ".txt" && e.path().filename().string().find("def") != std::string::npos) {
                std::ifstream in(e.path(), std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                corpus.push_back(sjis::ToCp932(text));
            }
    const std::string head = "/MACROINF\n$MACRO $M\n%END\n$ENDMACRO\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=A\n/END\n/PAGEINF A\n";
    corpus.push_back(head + "FORMATKIND=SPREAD\n&FIX\n%STRING\nVALUE=x\n%END\n&END\n&BLOCK B\nXWIDTH=100\nYWIDTH=100\n"
                            "REP_X=2,1\n!F\nATR=1\nSTART=0,0\nWIDTH=1,1\nWIDTHFIELD=4,2\nCRAM=1\n!END\n!V\nATR=2\n"
                            "START=0,1\nWIDTH=1,1\nNMARK=PRN_FIELD\n!END\n&END\n/END\n");
    corpus.push_back(head + "FORMATKIND=NEST\n&FIX\n&END\n&BLOCK N\nXWIDTH=100\nYWIDTH=100\nREP=4\nNEXTPAGE=2\n"
                            "#RECORDMEMBER\nLEVEL=1\nLINE=1,1\n%DATAMEMBER\n!F\nATR=3\nSTART=0,0\nWIDTH=1,1\n1=一\n!END\n"
                            "%END\n#END\n#RECORDMEMBER\nLEVEL=2\nLINE=1,0\n#END\n&END\n/END\n");
    corpus.push_back(head + "FORMATKIND=FIX\n&FIX\nXWIDTH=100\n%FILEMEMBER\n!F\nATR=5\n$IF F == \"値\"\n$TRUE\n"
                            "START=0,0\nWIDTH=1,1\nWIDTHTYPE=PRN_LINE_CLM\nFLG=PRN_CIRCLE\n$END\n$ENDIF\n!END\n%END\n&END\n/END\n");

    std::signal(SIGALRM, OnAlarm);
    std::vector<fs::path> kept;
    if (!inputs.empty() && fs::is_directory(inputs))
        for (const auto& e : fs::directory_iterator(inputs))
            if (e.is_regular_file()) kept.push_back(e.path());
    std::sort(kept.begin(), kept.end());
    for (const auto& path : kept) {
        std::ifstream in(path, std::ios::binary);
        std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ::alarm(60);
        RunInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ::alarm(0);
        corpus.push_back(input);
    }

    std::mt19937 rng(seed);
    for (int i = 0; i < runs; ++i) {
        std::string input = Mutate(corpus[static_cast<std::size_t>(i) % corpus.size()], rng);
        ::alarm(60);  // a watchdog for hangs, far above any input's time
        bool read = RunInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ::alarm(0);
        // Inputs that read whole breed further mutations.
        if (read && corpus.size() < 64) corpus.push_back(input);
    }
    std::error_code ec;
    fs::remove(g_input, ec);
    std::printf("fuzz_definition: %zu corpus inputs, then %d inputs over %zu seeds (%d read whole), no failure\n",
                kept.size(), runs, corpus.size(), g_read);
    return 0;
}

#endif
