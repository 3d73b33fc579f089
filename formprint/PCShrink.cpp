// Shrinking a text to its field: the heights and pitches tried, found by
// search where stepping one height at a time would measure every height.
#include "formprint/PCShrink.h"

#include <algorithm>

#include "formprint/PCKeywords.h"

namespace {

// The first index in [0, count) at which `holds` is true, when it is false
// before that index and true from it on; `count` when it is never true.
template <typename F>
int FirstHolding(int count, F holds) {
    int lo = 0, hi = count;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace

int PCShrinkLines(long long across, int height) {
    return static_cast<int>(std::clamp<long long>(height > 0 ? across / height : 1, 1, kPCMaxCount));
}

std::optional<int> PCLargestPitch(int low, int high, long long along, int lines, long long bytes) {
    if (low > high) return std::nullopt;
    const int positive = std::max(low, 1);
    if (positive <= high) {
        if (along >= 0) {
            // Characters a line shrink as the pitch grows: the pitches that fit
            // run from 1 up to the largest.
            if (bytes <= 0) return high;
            const long long perLine = (bytes + lines - 1) / std::max(lines, 1);
            const long long largest = along / perLine;
            if (largest >= positive) return static_cast<int>(std::min<long long>(high, largest));
        } else if (along / high * lines >= bytes) {
            return high;  // a negative count grows towards 0 with the pitch
        }
    }
    // A pitch of 0 or below holds no character.
    if (low <= 0 && bytes <= 0) return std::min(high, 0);
    return std::nullopt;
}

long long PCBytesOnLines(const std::vector<unsigned char>& widths, long long bytes, int lines) {
    if (lines <= 0 || bytes <= 0) return bytes;
    const long long perLine = std::max<long long>(1, (bytes + lines - 1) / lines);
    // Lines of `perLine` bytes, filled as the layout cuts them. A byte more a
    // line always takes the text: each line then holds at least `perLine`.
    long long used = 0, taken = 1;
    for (unsigned char w : widths) {
        if (used + w > perLine) {
            if (w > perLine || ++taken > lines) return (perLine + 1) * lines;
            used = 0;
        }
        used += w;
    }
    return perLine * lines;
}

PCShrink PCShrinkFixed(int height, int pitch, long long along, long long across, int cram, int lines,
                       const std::function<long long(int)>& bytesOn, const std::function<int(int)>& widthAt) {
    auto linesAt = [&](int h) { return cram > 1 ? PCShrinkLines(across, h) : lines; };
    const int count = height > 0 ? (height - 1) / 5 + 1 : 0;
    auto heightOf = [&](int i) { return height - 5 * i; };
    // Heights above the first at which some pitch fits are passed over: the
    // pitches they would have tried are those above that height's width.
    const int first = FirstHolding(count, [&](int i) {
        const int h = heightOf(i);
        return PCLargestPitch(widthAt(h), pitch, along, linesAt(h), bytesOn(linesAt(h))).has_value();
    });
    PCShrink r;
    r.lines = lines;
    int F = first < count ? heightOf(first) : (count > 0 ? heightOf(count - 1) - 5 : height);
    int K = pitch;
    if (first > 0) {
        const int before = heightOf(first - 1);
        K = std::min(pitch, widthAt(before) - 1);
        r.lines = linesAt(before);
    }
    while (F > 0) {
        r.lines = linesAt(F);
        const int P = widthAt(F);
        if (P <= K) {
            if (auto k = PCLargestPitch(P, K, along, r.lines, bytesOn(r.lines))) {
                K = *k - 1;
                r.fit = true;
            } else {
                K = P - 1;
            }
        }
        F -= 5;
        if (r.fit) break;
    }
    r.height = F + 5;
    r.pitch = PCSat(1LL * K + 1);
    return r;
}

PCShrink PCShrinkProportional(int height, int pitch, long long across, int cram, int lines,
                              const std::function<bool(int, int, int&)>& fitsAt,
                              const std::function<bool(int, int)>& mayFitAt) {
    auto linesAt = [&](int h) { return cram > 1 ? PCShrinkLines(across, h) : lines; };
    // Heights measured: the first a multiple of 10 (or 5 less than the
    // font's), then every 10 below; the line count of each follows the height
    // before its step down.
    const int top = height % 10 == 0 ? height : height - 5;
    const int count = top > 0 ? (top - 1) / 10 + 1 : 0;
    auto measuredOf = [&](int i) { return top - 10 * i; };
    auto stepOf = [&](int i) { return i == 0 ? height : measuredOf(i) + 5; };
    const int first = FirstHolding(count, [&](int i) { return mayFitAt(measuredOf(i), linesAt(stepOf(i))); });
    PCShrink r;
    r.lines = lines;
    r.pitch = pitch;
    int F = first < count ? stepOf(first) : (count > 0 ? measuredOf(count - 1) - 5 : height);
    if (first > 0) r.lines = linesAt(stepOf(first - 1));
    while (F > 0) {
        r.lines = linesAt(F);
        if (F % 10 != 0) {
            F -= 5;
            if (F <= 0) break;
        }
        int width = 0;
        const bool fits = fitsAt(F, r.lines, width);
        F -= 5;
        if (fits) {
            r.pitch = width;
            r.fit = true;
            break;
        }
    }
    if (F % 10 != 0) F += 5;
    r.height = F;
    // A text that fits at no height is laid out at the smallest measured,
    // on the lines it was measured on; with none measured, at its own.
    if (!r.fit && count > 0) {
        r.height = measuredOf(count - 1);
        r.lines = linesAt(stepOf(count - 1));
    } else if (!r.fit) {
        r.height = height;
    }
    return r;
}
