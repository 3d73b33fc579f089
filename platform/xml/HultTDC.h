#pragma once
// Stand-in for the platform's tag-document library, over libxml2's output
// buffer and its escaping. A document is written as it is built, so a file of any size needs
// no tree in memory: elements go out in document order. A tag takes children
// while it is open, that is until a child is added to one of its ancestors
// (which closes it); it takes attributes only before its first child.
//
// The text goes to an output as Shift_JIS bytes (Windows code page 932), one
// element a line, every line ending CR LF, without an XML declaration of its
// own. Values are escaped by libxml2. A value that XML cannot hold (a control
// character, bytes that are not UTF-8) or that CP932 cannot hold is refused
// before anything of it is written.
//
// Every operation answers 1 for success and 0 for failure; on failure the
// platform's last error (HultErrorInfo.h) holds one of the codes below and a
// text that names the refused value. After a failed write to the output the
// document answers 0 to everything.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Object kind of the document (HultTDCCreateInstance).
inline constexpr int CIDTAGDOCUMENT = 1;
// Tag mode of an element with a text value.
inline constexpr int HULTTDC_TAGMODE = 1;

namespace hulttdc {
inline constexpr const char* kBadName = "ETD010";      // not an element or attribute name
inline constexpr const char* kClosed = "ETD020";       // the tag is closed, or takes no such addition now
inline constexpr const char* kBadValue = "ETD030";     // a character XML cannot hold, or not UTF-8
inline constexpr const char* kNotCp932 = "ETD040";     // a character code page 932 cannot hold
inline constexpr const char* kOutput = "ETD050";       // the output refused the text
inline constexpr const char* kNotStarted = "ETD060";   // Initialize missing or the document already saved
inline constexpr const char* kBadMode = "ETD070";      // a tag mode other than HULTTDC_TAGMODE

// Why a value cannot go into the document; empty when it can. Names the
// character and the value.
std::string CheckValue(std::string_view utf8);
}  // namespace hulttdc

// Receives the document's text.
// An element name checked once, for a name a document writes again and
// again (the elements of every row of a table): adding an element by it
// checks nothing more.
class CHultTDCName {
public:
    explicit CHultTDCName(std::string_view name);
    bool IsValid() const { return m_bValid; }
    std::string_view View() const { return m_name; }

private:
    std::string m_name;
    bool m_bValid;
};

class CHultTDCOutput {
public:
    virtual ~CHultTDCOutput() = default;
    // 1 when every byte was taken.
    virtual int Write(const char* data, std::size_t size) = 0;
};

class CHultTDCDocument1;
class CHultTDCPart;

// One element of a document; released by dropping its pointer (the element
// stays in the document).
class CHultTDCTag1 {
public:
    ~CHultTDCTag1() = default;
    CHultTDCTag1(const CHultTDCTag1&) = delete;
    CHultTDCTag1& operator=(const CHultTDCTag1&) = delete;

    // Adds a child element and hands out its tag.
    int AddTag(std::string_view name, std::unique_ptr<CHultTDCTag1>& tag);
    // Adds a child element holding a text value (mode HULTTDC_TAGMODE).
    int AddTag(std::string_view name, std::string_view value, int mode);
    // The same by a name checked beforehand (an invalid one is refused).
    int AddTag(const CHultTDCName& name, std::string_view value, int mode);
    // Sets an attribute; only before the element's first child.
    int SetAttr(std::string_view name, std::string_view value);
    // Adds the children made in `part` (made for this element), as adding
    // them here one by one would have written them; the part is then empty
    // and takes the next children.
    int AddPart(CHultTDCPart& part);

private:
    friend class CHultTDCDocument1;
    friend class CHultTDCPart;
    CHultTDCTag1(CHultTDCDocument1* document, std::size_t depth, uint64_t serial)
        : m_pDocument(document), m_nDepth(depth), m_nSerial(serial) {}

    CHultTDCDocument1* m_pDocument;
    std::size_t m_nDepth;  // 0 for the document itself
    uint64_t m_nSerial;
};

namespace hulttdc {
// Text gathered for the output: grows by whole pieces, without filling what
// it hands out first.
class TextBuffer {
public:
    // `n` more bytes at the end, for the caller to fill.
    char* Grow(std::size_t n) {
        if (n > m_capacity - m_size) Reserve(m_size + n);
        char* at = m_data.get() + m_size;
        m_size += n;
        return at;
    }
    void Append(std::string_view text);
    void Append(char c) { *Grow(1) = c; }
    const char* Data() const { return m_data.get(); }
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    void Clear() { m_size = 0; }

private:
    void Reserve(std::size_t size);
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
}  // namespace hulttdc

class CHultTDCDocument1 {
public:
    ~CHultTDCDocument1();
    CHultTDCDocument1(const CHultTDCDocument1&) = delete;
    CHultTDCDocument1& operator=(const CHultTDCDocument1&) = delete;

    // Starts the document's text into `output`, which must outlive the
    // document (or its Save).
    int Initialize(CHultTDCOutput* output);
    // The document itself: it takes one child, the root element.
    int GetRootTag(std::unique_ptr<CHultTDCTag1>& tag);
    // Closes every open element and hands the rest of the text to the
    // output. Afterwards the document takes nothing more.
    int Save();

private:
    friend class CHultTDCTag1;
    friend class CHultTDCPart;
    friend std::unique_ptr<CHultTDCDocument1> HultTDCCreateDocument();
    struct Writer;
    struct OPENTAG {
        uint64_t serial;
        std::string name;
    };
    CHultTDCDocument1();

    bool IsOpen(const CHultTDCTag1& tag) const;
    int AddElement(const CHultTDCTag1& parent, std::string_view name, bool nameChecked, const std::string_view* value,
                   std::unique_ptr<CHultTDCTag1>* tag);
    int SetAttr(const CHultTDCTag1& tag, std::string_view name, std::string_view value);
    bool Fail(const char* code, const std::string& text);
    // Checks a value and points m_valueBytes at its CP932 bytes (the value
    // itself when it is plain ASCII, else m_value); m_bValuePlain when
    // nothing in them needs escaping.
    bool TakeValue(std::string_view utf8, bool attribute);
    void Put(std::string_view text);
    // Adds a line break (none before the first element), the indent of
    // `depth` and the pieces to the text, in one step.
    void PutLine(std::size_t depth, std::initializer_list<std::string_view> pieces);
    // The same for an element holding a value that needs no escaping.
    void PutValueLine(std::size_t depth, std::string_view name, std::string_view value);
    // Hands the text to the output once a chunk of it is together.
    void FlushFull();
    void PutValue(bool attribute);
    // Starts a part's document: its children go below `depth` open
    // elements of another document, after that document's first element.
    int InitializePart(std::size_t depth);
    int AddPart(const CHultTDCTag1& parent, CHultTDCDocument1& part);
    // Ends the elements below `depth`.
    void CloseTo(std::size_t depth);
    // Takes the text from libxml2's output buffer.
    int Take(const char* data, int size);
    bool FlushOutput();

    std::unique_ptr<Writer> m_pWriter;
    CHultTDCOutput* m_pOutput = nullptr;
    std::vector<OPENTAG> m_open;  // outermost first
    uint64_t m_nNextSerial = 1;
    bool m_bStartTagOpen = false;  // the innermost start tag still takes attributes
    bool m_bStarted = false;       // an element has been written
    bool m_bRootDone = false;
    bool m_bBroken = false;
    bool m_bPart = false;          // the text stays here until another document takes it
    hulttdc::TextBuffer m_out;  // text not yet handed to the output
    std::string m_value;   // the CP932 bytes of the value at hand, when converted
    std::string_view m_valueBytes;
    bool m_bValuePlain = false;
};

// Children of one element, made apart from its document (on another thread,
// say) and placed in it later by CHultTDCTag1::AddPart. Adding children to
// Parent() checks and refuses as adding them to the element itself; the
// element's own attributes are not set through a part. The element must
// stay open until the part is placed.
class CHultTDCPart {
public:
    // `parent`: an element of a started document, not the document itself.
    explicit CHultTDCPart(const CHultTDCTag1& parent);
    ~CHultTDCPart();
    CHultTDCPart(const CHultTDCPart&) = delete;
    CHultTDCPart& operator=(const CHultTDCPart&) = delete;
    // The element's stand-in in the part; null when the part could not start.
    CHultTDCTag1* Parent() { return m_pParent.get(); }

private:
    friend class CHultTDCTag1;
    const CHultTDCDocument1* m_pOwner;
    std::size_t m_nDepth;
    uint64_t m_nSerial;
    std::unique_ptr<CHultTDCDocument1> m_pDocument;
    std::unique_ptr<CHultTDCTag1> m_pParent;
};

// A new document; release it by dropping the pointer.
std::unique_ptr<CHultTDCDocument1> HultTDCCreateDocument();
