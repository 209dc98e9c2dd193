#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::platform {

class ExportFile;

// UTF-16LE to the ANSI code page (UTF-8 but on Windows), a unit or a byte at a
// time; a lone surrogate becomes U+FFFD. Each call writes at most six bytes at
// `out` and returns their end.
class Utf16Decoder {
public:
    char* unit(char16_t unit, char* out);
    char* byte(unsigned char byte, char* out);
    // Ends the text: U+FFFD for a surrogate left waiting; an odd byte is dropped.
    char* finish(char* out);
    bool waiting() const { return high_ != 0; }

private:
    char16_t high_ = 0;
    int lowByte_ = -1;
};

// A registry editor export's text in the ANSI code page, a line at a time: the
// file's bytes as they are, after a UTF-8 byte-order mark if there is one, or
// UTF-16LE decoded when the file starts with its byte-order mark. The text
// ends at the file's end or at its first zero byte (zero unit in UTF-16). A
// line ends at "\r\n", "\n" or a lone "\r", or at the text's end. Only a
// buffer of the file is held at a time.
class ExportReader {
public:
    static constexpr std::size_t defaultReadSize = 64 * 1024;

    // A place in the text, with where in the file to decode from to come back to it.
    struct Mark {
        std::uint64_t position = 0;
        std::uint64_t fileOffset = 0;
        std::uint64_t decodedFrom = 0;
        Utf16Decoder decoder;
    };

    explicit ExportReader(const ExportFile& file, std::size_t readSize = defaultReadSize);

    // The file is UTF-16LE, whose hex string data is UTF-16LE too.
    bool utf16() const { return utf16_; }

    // How far into the text the reader is: bytes of text, not of the file.
    std::uint64_t position() const
    {
        return textStart_ + static_cast<std::uint64_t>(at_ - text_.get());
    }
    Mark mark() const
    {
        if (!utf16_)
            return {position(), position(), position(), {}};
        return {position(), decodedFileOffset_, textStart_, decoderBefore_};
    }
    // Reads on from the mark, and the text ends at position `end`.
    void readFrom(const Mark& mark, std::uint64_t end);

    // The next byte of the line, or '\n' past its end; take() passes it.
    int peek() { return at_ != end_ && *at_ != '\r' ? static_cast<unsigned char>(*at_) : edge(); }
    int take()
    {
        const int c = peek();
        if (c != '\n')
            ++at_;
        return c;
    }
    // Passes blanks, and gives what follows them as peek() does.
    int skipBlanks()
    {
        int c = peek();
        for (; c == ' ' || c == '\t'; c = peek())
            ++at_;
        return c;
    }
    // Passes the rest of the line and gives it without the blanks it ends
    // with, none when that is longer than `longest`; it lasts until the next call.
    std::optional<std::string_view> restOfLine(std::size_t longest)
    {
        const char* lineBreak = breakAtHand();
        if (lineBreak == end_)
            return restOfCutLine(longest);
        std::string_view line(at_, static_cast<std::size_t>(lineBreak - at_));
        at_ = lineBreak;
        line = withoutBlanksAtEnd(line);
        return line.size() <= longest ? std::optional(line) : std::nullopt;
    }
    // The rest of the line when its end is at hand, without passing it.
    std::optional<std::string_view> restAtHand()
    {
        const char* lineBreak = breakAtHand();
        if (lineBreak == end_)
            return std::nullopt;
        return std::string_view(at_, static_cast<std::size_t>(lineBreak - at_));
    }
    // Whether the rest of the line holds a backslash; true when its end is not at hand.
    bool backslashInLine()
    {
        const char* lineBreak = breakAtHand();
        if (lineBreak == end_)
            return true;
        return next(nextBackslash_, '\\') < lineBreak;
    }
    // Passes that many bytes of the text at hand.
    void pass(std::size_t count) { at_ += count; }
    // Passes the rest of the line, then any lines that hold only blanks or a
    // comment, and gives the first character after blanks of the next line;
    // '\n' when no line follows.
    int nextLineWithData();
    // Passes the rest of the line; false when no line follows. Most lines
    // have been read to their end.
    bool nextLine()
    {
        if (at_ == end_ || (*at_ != '\n' && *at_ != '\r'))
            return passLine();
        return passBreak();
    }

private:
    // The first line break in the text at hand, or its end.
    const char* lineBreakAtHand() const
    {
        const char* at = at_;
        while (at != end_ && *at != '\n' && *at != '\r')
            ++at;
        return at;
    }
    // The same, for lines passed over or looked at before they are read: the
    // next "\n" and "\r" found are kept, as most files hold no "\r" or one at
    // each "\n".
    const char* breakAtHand() { return std::min(next(nextFeed_, '\n'), next(nextReturn_, '\r')); }
    // The first `c` from where it was last looked for, or the end of the text at hand.
    const char* next(const char*& found, char c)
    {
        if (!found || found < at_) {
            const void* at = std::memchr(at_, c, static_cast<std::size_t>(end_ - at_));
            found = at ? static_cast<const char*>(at) : end_;
        }
        return found;
    }
    bool passBreak();
    static std::string_view withoutBlanksAtEnd(std::string_view line)
    {
        while (line.ends_with(' ') || line.ends_with('\t'))
            line.remove_suffix(1);
        return line;
    }
    int edge();
    bool passLine();
    std::optional<std::string_view> restOfCutLine(std::size_t longest);
    // Reads on once the text at hand is passed; false when nothing more came.
    bool fill();

    const ExportFile& file_;
    std::size_t readSize_;
    std::uint64_t offset_ = 0;
    bool utf16_ = false;
    Utf16Decoder decoder_;
    // Where the text at hand starts, the file offset and the decoder it was
    // decoded from, and where the text ends.
    std::uint64_t textStart_ = 0;
    std::uint64_t decodedFileOffset_ = 0;
    Utf16Decoder decoderBefore_;
    std::uint64_t textEnd_ = std::numeric_limits<std::uint64_t>::max();
    // The bytes read, and [rawAt_, rawEnd_) of them not yet taken into the text.
    std::unique_ptr<char[]> raw_;
    const char* rawAt_ = nullptr;
    const char* rawEnd_ = nullptr;
    // The text, and [at_, end_) of it at hand; the first "\n", "\r" and "\\"
    // from where each was last looked for.
    std::unique_ptr<char[]> text_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    const char* nextFeed_ = nullptr;
    const char* nextReturn_ = nullptr;
    const char* nextBackslash_ = nullptr;
    // A line that the end of the text at hand cut.
    std::string line_;
    // A zero ended the text.
    bool ended_ = false;
};

} // namespace pelmora::platform
