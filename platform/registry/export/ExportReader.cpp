#include "ExportReader.h"

#include "AnsiCodePage.h"
#include "ExportFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <utility>

namespace pelmora::platform {

namespace {

// A character as the registry's ANSI interface hands it out: UTF-8, or in the
// ANSI code page where that is another, with "?" for what it cannot show.
char* putAnsi(char32_t code, char* out)
{
    char* const start = out;
    const int extra = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    // Gives 0xC0, 0xE0 or 0xF0 for one, two or three further bytes: U+20AC has two, so it becomes
    // E2 82 AC.
    const int lead = (0xFF << (7 - extra)) & 0xFF;
    *out++ = static_cast<char>(extra == 0 ? code : lead | (code >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
        *out++ = static_cast<char>(0x80 | ((code >> shift) & 0x3F));
    if (ansiIsUtf8 || extra == 0)
        return out;
    const auto ansi =
        utf8ToAnsi(std::string_view(start, static_cast<std::size_t>(out - start))).value_or("?");
    return std::copy(ansi.begin(), ansi.end(), start);
}

bool isLow(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// Room for the bytes kept when reading on: the odd byte of a UTF-16 unit.
constexpr std::size_t smallestReadSize = 4;

// Most of an export is ASCII, which is decoded this many units at a time.
constexpr std::size_t asciiBlock = 16;

// The block's units as bytes at `out`; false, writing nothing, unless all
// are below 0x80. Plain operations on copies, which compilers turn into a
// few vector instructions.
bool narrowAscii(const char* bytes, char* out)
{
    constexpr bool littleEndian = std::endian::native == std::endian::little;
    std::array<std::uint64_t, asciiBlock / 4> words;
    std::memcpy(words.data(), bytes, sizeof words);
    // Each unit's high byte and the top bit of its low byte, which comes first.
    constexpr std::uint64_t notAscii = littleEndian ? 0xFF80FF80FF80FF80 : 0x80FF80FF80FF80FF;
    if (((words[0] | words[1]) | (words[2] | words[3])) & notAscii)
        return false;
    std::array<std::uint16_t, asciiBlock> units;
    std::memcpy(units.data(), bytes, sizeof units);
    std::array<char, asciiBlock> narrowed;
    for (std::size_t unit = 0; unit < asciiBlock; ++unit)
        narrowed[unit] = static_cast<char>(units[unit] >> (littleEndian ? 0 : 8));
    std::memcpy(out, narrowed.data(), narrowed.size());
    return true;
}

} // namespace

char* Utf16Decoder::unit(char16_t unit, char* out)
{
    const char16_t high = std::exchange(high_, 0);
    // A pair joins into one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (high != 0 && isLow(unit))
        return putAnsi(0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00), out);
    // The waiting half found no partner, so its U+FFFD goes out before the new unit, which may
    // itself start a pair.
    if (high != 0)
        out = putAnsi(U'\uFFFD', out);
    if (unit >= 0xD800 && unit < 0xDC00) {
        high_ = unit;
        return out;
    }
    return putAnsi(isLow(unit) ? U'\uFFFD' : char32_t{unit}, out);
}

char* Utf16Decoder::byte(unsigned char byte, char* out)
{
    if (lowByte_ < 0) {
        lowByte_ = byte;
        return out;
    }
    return unit(static_cast<char16_t>(std::exchange(lowByte_, -1) | byte << 8), out);
}

char* Utf16Decoder::finish(char* out)
{
    lowByte_ = -1;
    return std::exchange(high_, 0) != 0 ? putAnsi(U'\uFFFD', out) : out;
}

ExportReader::ExportReader(const ExportFile& file, std::size_t readSize)
    : file_(file)
    , readSize_(std::max(readSize, smallestReadSize))
{
    std::array<char, 3> start{};
    const auto got = file_.read(0, start);
    const std::string_view mark(got.data(), got.size());
    utf16_ = mark.starts_with("\xFF\xFE");
    const std::uint64_t textOffset = utf16_ ? 2 : mark.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (utf16_)
        raw_ = std::make_unique_for_overwrite<char[]>(readSize_ + 1);
    // Two bytes of UTF-16 give at most three of text, and a surrogate left
    // waiting three more.
    text_ = std::make_unique_for_overwrite<char[]>(utf16_ ? 2 * readSize_ + 8 : readSize_ + 1);
    readFrom({textOffset, textOffset, textOffset, {}}, std::numeric_limits<std::uint64_t>::max());
}

void ExportReader::readFrom(const Mark& mark, std::uint64_t end)
{
    offset_ = mark.fileOffset;
    decoder_ = mark.decoder;
    textStart_ = mark.decodedFrom;
    textEnd_ = end;
    ended_ = false;
    rawAt_ = rawEnd_ = raw_.get();
    at_ = end_ = text_.get();
    nextFeed_ = nextReturn_ = nextBackslash_ = nullptr;
    while (position() < mark.position && (at_ != end_ || fill()))
        at_ += std::min(static_cast<std::uint64_t>(end_ - at_), mark.position - position());
}

int ExportReader::edge()
{
    if (at_ == end_ && !fill())
        return '\n';
    return *at_ == '\r' ? '\n' : static_cast<unsigned char>(*at_);
}

bool ExportReader::passBreak()
{
    // A "\r" may be the last byte in the window, so more is fetched to see whether "\n" completes
    // the same break.
    if (*at_++ == '\r' && (at_ != end_ || fill()) && *at_ == '\n')
        ++at_;
    return true;
}

int ExportReader::nextLineWithData()
{
    if (!nextLine())
        return '\n';
    // A byte at a time: such lines are most often short.
    for (bool comment = false;;) {
        for (; at_ != end_; ++at_) {
            const char c = *at_;
            if (c == '\n' || c == '\r')
                comment = false;
            else if (!comment && c == ';')
                comment = true;
            else if (!comment && c != ' ' && c != '\t')
                return static_cast<unsigned char>(c);
        }
        if (!fill())
            return '\n';
    }
}

bool ExportReader::passLine()
{
    for (;;) {
        if (const char* lineBreak = breakAtHand(); lineBreak != end_) {
            at_ = lineBreak;
            return passBreak();
        }
        at_ = end_;
        if (!fill())
            return false;
    }
}

std::optional<std::string_view> ExportReader::restOfCutLine(std::size_t longest)
{
    // The pieces are gathered in line_, since each fill() overwrites the window.
    line_.clear();
    for (int c = peek(); c != '\n'; c = peek()) {
        const char* stop = lineBreakAtHand();
        const std::string_view text(at_, static_cast<std::size_t>(stop - at_));
        const std::size_t room = longest - std::min(line_.size(), longest);
        // Blanks past the limit are dropped, as they may end the line: with longest 3, "ab" then
        // "c  " gives "abc", but "ab" then "cd" gives none.
        if (text.size() > room && text.find_first_not_of(" \t", room) != text.npos)
            return std::nullopt;
        line_.append(text.substr(0, room));
        at_ = stop;
    }
    return withoutBlanksAtEnd(line_);
}

bool ExportReader::fill()
{
    // Where the text ends, it stays at hand, so that a mark there can be read from.
    if (ended_ || textStart_ + static_cast<std::uint64_t>(end_ - text_.get()) >= textEnd_)
        return false;
    textStart_ += static_cast<std::uint64_t>(end_ - text_.get());
    at_ = end_ = text_.get();
    nextFeed_ = nextReturn_ = nextBackslash_ = nullptr;
    decodedFileOffset_ = offset_ - static_cast<std::uint64_t>(rawEnd_ - rawAt_);
    decoderBefore_ = decoder_;
    char* out = text_.get();
    if (!utf16_) {
        // The bytes are the text: read where the text goes.
        const auto got =
            file_.read(offset_, std::span(out, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                   readSize_, textEnd_ - offset_))));
        offset_ += got.size();
        out += got.size();
    }
    while (utf16_ && out == at_) {
        // Only the odd byte of a UTF-16 unit waits for the next read.
        const auto odd = static_cast<std::size_t>(rawEnd_ - rawAt_);
        std::memmove(raw_.get(), rawAt_, odd);
        const auto got = file_.read(offset_, std::span(raw_.get() + odd, readSize_));
        offset_ += got.size();
        rawAt_ = raw_.get();
        rawEnd_ = rawAt_ + odd + got.size();
        if (got.empty()) {
            out = decoder_.finish(out);
            break;
        }
        // In locals, which the text written cannot alias.
        const char* raw = rawAt_;
        const char* const rawEnd = rawEnd_;
        while (rawEnd - raw >= 2) {
            if (static_cast<std::size_t>(rawEnd - raw) >= 2 * asciiBlock && !decoder_.waiting() &&
                narrowAscii(raw, out)) {
                out += asciiBlock;
                raw += 2 * asciiBlock;
                continue;
            }
            const auto unit = static_cast<char16_t>(static_cast<unsigned char>(raw[0]) |
                                                    static_cast<unsigned char>(raw[1]) << 8);
            out = decoder_.unit(unit, out);
            raw += 2;
        }
        rawAt_ = raw;
    }
    // The import ends at a zero byte, or a zero unit in UTF-16, as at the end of the file.
    if (void* zero = std::memchr(text_.get(), '\0', static_cast<std::size_t>(out - text_.get()))) {
        out = static_cast<char*>(zero);
        ended_ = true;
    }
    end_ = text_.get() +
           std::min(static_cast<std::uint64_t>(out - text_.get()), textEnd_ - textStart_);
    return end_ != at_;
}

} // namespace pelmora::platform
