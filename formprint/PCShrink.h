#pragma once
// The height and pitch that text fitting shrinks a text to. Heights are tried
// from the font's own downwards, in steps of 5 (fixed pitch) or 10
// (proportional), and the first that fits is taken; the search skips the
// heights at which the text cannot fit, so its cost does not grow with the
// sizes a definition names. It relies on a font's widths growing with its
// height, as scalable fonts' do.
#include <functional>
#include <optional>
#include <vector>

struct PCShrink {
    int height = 0;  // the font height the text is laid out with
    int pitch = 0;   // fixed pitch: the character pitch; proportional: the text's width
    int lines = 1;   // the line count (it follows the height when cram is above 1)
    bool fit = false;
    bool operator==(const PCShrink&) const = default;
};

// Lines of a field `across` high at font height `height` (cram above 1).
int PCShrinkLines(long long across, int height);

// The largest pitch K in [low, high] at which `along / K` characters a line
// (none for K <= 0) on `lines` lines hold `bytes` bytes.
std::optional<int> PCLargestPitch(int low, int high, long long along, int lines, long long bytes);

// The bytes that `lines` lines of one length must hold between them to take
// a text of characters `widths` bytes wide (`bytes` in all) when no line
// splits a character: a double-byte character left at a line's end moves to
// the next line, so the lines may need more than the text's length.
long long PCBytesOnLines(const std::vector<unsigned char>& widths, long long bytes, int lines);

// Fixed pitch: from `height` down in steps of 5, pitches from `pitch` down to
// the font's average character width at that height (`widthAt`), until the
// text fits, `bytesOn(lines)` being the bytes it takes on that many lines; at
// a height that no pitch fits at, the pitches tried stay tried. Without a fit
// the smallest height is taken.
PCShrink PCShrinkFixed(int height, int pitch, long long along, long long across, int cram, int lines,
                       const std::function<long long(int)>& bytesOn, const std::function<int(int)>& widthAt);

// Proportional: heights from `height` (less 5 when it is not a multiple of
// 10) down in steps of 10. `fitsAt(height, lines, width)` measures the text at
// that height and answers whether it fits in the lines; `mayFitAt(height,
// lines)` answers false only where it cannot fit, and is true for every
// height below one where it is true. Without a fit the smallest height
// measured is taken, never 0.
PCShrink PCShrinkProportional(int height, int pitch, long long across, int cram, int lines,
                              const std::function<bool(int, int, int&)>& fitsAt,
                              const std::function<bool(int, int)>& mayFitAt);
