// Text fitting of long values and of definitions that name huge sizes: the
// time of laying one field out, by the length of its value.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "formprint/PCCust.h"
#include "formprint/PCFieldChar.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCStringScale.h"

namespace {

// A value of `chars` characters of mixed kinds.
std::string Value(int chars) {
    std::string v;
    for (int n = 0, i = 0; n < chars; ++i) {
        v += i % 3 == 0 ? "ｶﾅ" : i % 3 == 1 ? "漢字" : "ABC";
        n += i % 3 == 2 ? 3 : 2;
    }
    return v;
}

// A field of CRAM=1 holding a value of `chars` characters.
void SetUp(CPCFieldChar& field, int width, int height, int columns, int lines, int fontSize, int proportional,
           int chars) {
    CPCStringScale::GetInstance().Initialize();
    field.SetID("F");
    field.SetFieldPos(CPrnPos(1000, 2000, PRN_POS_HIMETRIC), CPrnSize(width, height, PRN_POS_HIMETRIC), 1);
    field.SetFieldSize({columns, lines}, 1);
    CPCFont font;
    font.size = fontSize;
    font.proportional = proportional;
    font.face = proportional ? "IPAPGothic" : kPCMinchoFace;
    field.SetFont(font, 1);
    CPCArrangement arrangement;
    arrangement.cram = 1;
    field.SetArrangement(arrangement, 1);
    field.PutRecordMemberData(Value(chars).c_str());
}

// A proportional field 17.5 cm wide shrinking its value; `lines` 0 gives it
// as many lines as the value needs at its own height.
void LayOut(benchmark::State& state, int fontSize, int proportional, int lines) {
    const int chars = static_cast<int>(state.range(0));
    const int n = lines > 0 ? lines : chars / 30 + 1;
    CPCFieldChar field;
    SetUp(field, 17500, 350 * n, 100, n, fontSize, proportional, chars);
    for (auto _ : state) {
        PrnElementArray elements;
        field.MakeElem(elements);
        benchmark::DoNotOptimize(elements.data());
    }
}

void BM_ShrinkOneLine(benchmark::State& state) { LayOut(state, 350, 1, 1); }
void BM_ShrinkOverItsLines(benchmark::State& state) { LayOut(state, 350, 1, 0); }
void BM_ShrinkFromHugeFixedFont(benchmark::State& state) { LayOut(state, 20000, 0, 1); }
void BM_ShrinkFromHugeProportionalFont(benchmark::State& state) { LayOut(state, 20000, 1, 1); }

// A value far too long for a 0.2 x 0.2 mm proportional field that shrinks:
// it fits at no height, so it is laid out at the smallest height tried on
// the field's line and one more, and the rest is left out. The time of each
// length is also given as a ratio to the length ten times shorter (a cost
// in step with the text gives about 10).
void BM_FitIntoTinyField(benchmark::State& state) {
    static std::map<std::int64_t, double> secondsPerLayout;
    const std::int64_t chars = state.range(0);
    CPCFieldChar field;
    SetUp(field, 20, 20, 1, 1, 350, 1, static_cast<int>(chars));
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PrnElementArray elements;
        field.MakeElem(elements);
        benchmark::DoNotOptimize(elements.data());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / state.iterations();
    secondsPerLayout[chars] = seconds;
    state.counters["ms"] = seconds * 1000;
    if (auto before = secondsPerLayout.find(chars / 10); before != secondsPerLayout.end())
        state.counters["x_shorter"] = seconds / before->second;
}

// The definition of the fuzz corpus that once took seconds, as a whole job.
void BM_SlowDefinitionJob(benchmark::State& state) {
    const std::string path = std::string(QV_SOURCE_DIR) + "/tests/fuzz/corpus/slow-definition.TPT";
    for (auto _ : state) {
        CPCCust job;
        job.StartPcust(path.c_str(), "", 6, 1, -1, 1, "", 0, 0, nullptr);
        job.NextForm();
        for (int i = 0; i < 3; ++i) {
            job.StartBlock("B");
            job.PutData("F", "資産の名称とても長い名前");
            job.EndBlock();
        }
        job.BreakPage(1);
        job.EndPcust(nullptr);
    }
}

}  // namespace

BENCHMARK(BM_ShrinkOneLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShrinkOverItsLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShrinkFromHugeFixedFont)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShrinkFromHugeProportionalFont)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowDefinitionJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitIntoTinyField)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
