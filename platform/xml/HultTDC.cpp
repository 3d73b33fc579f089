// The tag-document stand-in: elements laid out one a line with CR LF, values
// turned into CP932 and escaped by libxml2 on their way into its output buffer.
#include "platform/xml/HultTDC.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/System.h"
#include "platform/text/Sjis.h"

namespace {

constexpr std::size_t kOutputChunk = 256 * 1024;

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Element and attribute names are plain ASCII names.
bool IsName(std::string_view name) {
    if (name.empty() || !IsNameStart(name[0])) return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    return true;
}

// XML 1.0 holds no C0 control character but tab, line feed and carriage return.
constexpr bool IsForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The value for a message, its control characters shown as \xNN.
std::string Shown(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (IsForbiddenControl(static_cast<unsigned char>(c))) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// What a byte of a value is to the document.
enum : unsigned char { kHigh = 1, kForbidden = 2, kEscaped = 4, kEscapedInAttribute = 8 };
constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        if (c >= 0x80) kinds[c] = kHigh;
        else if (IsForbiddenControl(static_cast<unsigned char>(c))) kinds[c] = kForbidden;
    }
    // A line feed in a text goes out as CR LF, not as it stands.
    for (const char c : {'<', '>', '&', '\r', '\n'}) kinds[static_cast<unsigned char>(c)] = kEscaped | kEscapedInAttribute;
    for (const char c : {'"', '\t'}) kinds[static_cast<unsigned char>(c)] = kEscapedInAttribute;
    return kinds;
}();

// The code of a refused value (null when accepted), with `why` naming it.
// An accepted value that is plain ASCII is its own CP932 bytes (`converted`
// false); any other leaves them in `cp932`. `kinds` gathers the kinds of its
// bytes: code page 932 writes its ASCII as it stands and no byte of its
// other characters is one that needs escaping, so they tell the escapes of
// the CP932 bytes too.
const char* Refusal(std::string_view utf8, std::string& cp932, bool& converted, unsigned char& kinds,
                    std::string& why) {
    converted = false;
    kinds = 0;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        const unsigned char kind = kByteKinds[c];
        if (kind & kForbidden) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            why = std::string("XML に書けない制御文字 (") + code + ") があります: 「" + Shown(utf8) + "」";
            return hulttdc::kBadValue;
        }
        kinds |= kind;
    }
    const bool high = (kinds & kHigh) != 0;
    if (!high) return nullptr;
    try {
        cp932 = sjis::ToCp932(utf8);
        converted = true;
        return nullptr;
    } catch (const sjis::ConversionError& e) {
        why = e.what();
    }
    char32_t cp = 0;
    for (std::size_t pos = 0, len = 0; pos < utf8.size(); pos += len)
        if ((len = sjis::DecodeUtf8(utf8, pos, cp)) == 0) return hulttdc::kBadValue;
    return hulttdc::kNotCp932;
}

// libxml2's escaping of content leaves quotes and white space as they are;
// an attribute value needs them as references.
int EscapeAttribute(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
    unsigned char* o = out;
    unsigned char* const end = out + *outlen;
    const unsigned char* i = in;
    const unsigned char* const inEnd = in + *inlen;
    for (; i < inEnd; ++i) {
        const char* ref = nullptr;
        switch (*i) {
            case '<': ref = "&lt;"; break;
            case '>': ref = "&gt;"; break;
            case '&': ref = "&amp;"; break;
            case '"': ref = "&quot;"; break;
            case '\t': ref = "&#9;"; break;
            case '\n': ref = "&#10;"; break;
            case '\r': ref = "&#13;"; break;
            default: break;
        }
        const std::size_t n = ref ? std::char_traits<char>::length(ref) : 1;
        if (static_cast<std::size_t>(end - o) < n) break;
        if (ref) {
            for (std::size_t k = 0; k < n; ++k) *o++ = static_cast<unsigned char>(ref[k]);
        } else {
            *o++ = *i;
        }
    }
    *outlen = static_cast<int>(o - out);
    *inlen = static_cast<int>(i - in);
    return *outlen;
}

}  // namespace

namespace hulttdc {
void TextBuffer::Append(std::string_view text) {
    if (!text.empty()) std::memcpy(Grow(text.size()), text.data(), text.size());
}

void TextBuffer::Reserve(std::size_t size) {
    // Mapped apart from the start: a part's text on a worker thread does not
    // climb through that thread's pool in small steps, whose freed memory the
    // pool would keep; the pages not yet written take no memory.
    const std::size_t capacity = std::max({size, 2 * m_capacity, platform::kMappedApart});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

std::string CheckValue(std::string_view utf8) {
    std::string cp932, why;
    bool converted = false;
    unsigned char kinds = 0;
    Refusal(utf8, cp932, converted, kinds, why);
    return why;
}
}  // namespace hulttdc

CHultTDCName::CHultTDCName(std::string_view name) : m_name(name), m_bValid(IsName(name)) {}

// libxml2's output buffer, which hands its text to Take.
struct CHultTDCDocument1::Writer {
    xmlOutputBufferPtr buffer = nullptr;

    static int OnWrite(void* context, const char* data, int size) {
        return static_cast<CHultTDCDocument1*>(context)->Take(data, size);
    }
    static int OnClose(void*) { return 0; }

    explicit Writer(CHultTDCDocument1* document)
        : buffer(xmlOutputBufferCreateIO(OnWrite, OnClose, document, nullptr)) {}
    ~Writer() {
        if (buffer) xmlOutputBufferClose(buffer);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
};

CHultTDCDocument1::CHultTDCDocument1() = default;

CHultTDCDocument1::~CHultTDCDocument1() {
    m_bBroken = true;  // whatever libxml2 still flushes goes nowhere
    m_pOutput = nullptr;
    m_pWriter.reset();
}

std::unique_ptr<CHultTDCDocument1> HultTDCCreateDocument() {
    return std::unique_ptr<CHultTDCDocument1>(new CHultTDCDocument1());
}

bool CHultTDCDocument1::Fail(const char* code, const std::string& text) {
    HultSetLastError(code, text);
    return false;
}

int CHultTDCDocument1::Initialize(CHultTDCOutput* output) {
    if (!output) return Fail(hulttdc::kNotStarted, "no output for the tag document");
    // libxml2 sets up its globals before parts are made on other threads.
    xmlInitParser();
    m_pWriter.reset();
    m_pOutput = output;
    m_open.clear();
    m_bStartTagOpen = m_bStarted = m_bRootDone = m_bBroken = false;
    m_out.Clear();
    m_pWriter = std::make_unique<Writer>(this);
    if (!m_pWriter->buffer) {
        m_pWriter.reset();
        return Fail(hulttdc::kNotStarted, "libxml2 could not create an output buffer");
    }
    return 1;
}

int CHultTDCDocument1::GetRootTag(std::unique_ptr<CHultTDCTag1>& tag) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    tag.reset(new CHultTDCTag1(this, 0, 0));
    return 1;
}

int CHultTDCDocument1::InitializePart(std::size_t depth) {
    if (depth == 0) return Fail(hulttdc::kClosed, "a part holds no root element");
    m_bPart = true;
    // The open elements of the other document, by a serial no element of
    // this one has.
    m_open.assign(depth, OPENTAG{0, std::string()});
    m_bStarted = m_bRootDone = true;
    m_pOutput = nullptr;
    m_pWriter = std::make_unique<Writer>(this);
    if (!m_pWriter->buffer) {
        m_pWriter.reset();
        return Fail(hulttdc::kNotStarted, "libxml2 could not create an output buffer");
    }
    return 1;
}

// The part's elements end as they would here; its text then follows what
// this document holds, the parent's start tag ended first if still open.
int CHultTDCDocument1::AddPart(const CHultTDCTag1& parent, CHultTDCDocument1& part) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    if (m_bBroken) return Fail(hulttdc::kOutput, "the output of the tag document failed");
    if (!IsOpen(parent)) return Fail(hulttdc::kClosed, "the element is closed: no part");
    // The part is emptied and takes the next children, its buffers kept.
    part.CloseTo(parent.m_nDepth);
    if (xmlOutputBufferFlush(part.m_pWriter->buffer) < 0)
        return Fail(hulttdc::kOutput, "the part of the tag document could not be written");
    if (part.m_out.Empty()) return 1;
    CloseTo(parent.m_nDepth);
    if (m_bStartTagOpen) {
        m_out.Append('>');
        m_bStartTagOpen = false;
    }
    m_out.Append(std::string_view(part.m_out.Data(), part.m_out.Size()));
    part.m_out.Clear();
    FlushFull();
    if (m_bBroken) return Fail(hulttdc::kOutput, "the output refused the text of the tag document");
    return 1;
}

bool CHultTDCDocument1::IsOpen(const CHultTDCTag1& tag) const {
    if (tag.m_nDepth == 0) return true;
    return tag.m_nDepth <= m_open.size() && m_open[tag.m_nDepth - 1].serial == tag.m_nSerial;
}

// Text that needs no escaping goes straight to the text for the output;
// only escaping goes through libxml2's buffer (see PutValue).
void CHultTDCDocument1::Put(std::string_view text) {
    if (m_bBroken) return;
    m_out.Append(text);
    FlushFull();
}

void CHultTDCDocument1::FlushFull() {
    if (!m_bBroken && !m_bPart && m_out.Size() >= kOutputChunk) FlushOutput();
}

// The most written line, without the pieces' list.
void CHultTDCDocument1::PutValueLine(std::size_t depth, std::string_view name, std::string_view value) {
    const std::size_t indent = depth > 0 ? depth - 1 : 0;
    char* at = m_out.Grow((m_bStarted ? 2 : 0) + indent + 2 * name.size() + value.size() + 5);
    if (m_bStarted) {
        *at++ = '\r';
        *at++ = '\n';
    }
    m_bStarted = true;
    for (std::size_t i = 0; i < indent; ++i) *at++ = ' ';
    *at++ = '<';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '>';
    if (!value.empty()) std::memcpy(at, value.data(), value.size());
    at += value.size();
    *at++ = '<';
    *at++ = '/';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at = '>';
}

void CHultTDCDocument1::PutLine(std::size_t depth, std::initializer_list<std::string_view> pieces) {
    const std::size_t indent = depth > 0 ? depth - 1 : 0;
    std::size_t size = (m_bStarted ? 2 : 0) + indent;
    for (const std::string_view piece : pieces) size += piece.size();
    char* at = m_out.Grow(size);
    if (m_bStarted) {
        *at++ = '\r';
        *at++ = '\n';
    }
    m_bStarted = true;
    for (std::size_t i = 0; i < indent; ++i) *at++ = ' ';
    for (const std::string_view piece : pieces) {
        if (piece.size() == 1) {  // the markup's own characters
            *at++ = piece[0];
        } else {
            std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        }
    }
}

// The value in m_value, escaped; a line feed in a text goes out as CR LF,
// as every line of the file ends.
void CHultTDCDocument1::PutValue(bool attribute) {
    auto escape = [&](const std::string& text) {
        xmlOutputBufferWriteEscape(m_pWriter->buffer, reinterpret_cast<const xmlChar*>(text.c_str()),
                                   attribute ? EscapeAttribute : nullptr);
    };
    if (attribute || m_value.find('\n') == std::string::npos) {
        escape(m_value);
    } else {
        std::size_t start = 0;
        for (std::size_t nl; (nl = m_value.find('\n', start)) != std::string::npos; start = nl + 1) {
            escape(m_value.substr(start, nl - start));
            xmlOutputBufferWrite(m_pWriter->buffer, 2, "\r\n");
        }
        escape(m_value.substr(start));
    }
    // Into the text for the output before anything written after it.
    xmlOutputBufferFlush(m_pWriter->buffer);
}

bool CHultTDCDocument1::TakeValue(std::string_view utf8, bool attribute) {
    std::string why;
    bool converted = false;
    unsigned char kinds = 0;
    if (const char* code = Refusal(utf8, m_value, converted, kinds, why)) return Fail(code, why);
    m_bValuePlain = (kinds & (attribute ? kEscapedInAttribute : kEscaped)) == 0;
    if (!converted && !m_bValuePlain) m_value.assign(utf8);  // libxml2 escapes a terminated text
    m_valueBytes = converted || !m_bValuePlain ? std::string_view(m_value) : utf8;
    return true;
}

void CHultTDCDocument1::CloseTo(std::size_t depth) {
    while (m_open.size() > depth) {
        if (m_bStartTagOpen) {
            Put("/>");  // no children
            m_bStartTagOpen = false;
        } else {
            PutLine(m_open.size(), {"</", m_open.back().name, ">"});
            FlushFull();
        }
        m_open.pop_back();
    }
}

int CHultTDCDocument1::AddElement(const CHultTDCTag1& parent, std::string_view name, bool nameChecked,
                                  const std::string_view* value, std::unique_ptr<CHultTDCTag1>* tag) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    if (m_bBroken) return Fail(hulttdc::kOutput, "the output of the tag document failed");
    if (!nameChecked && !IsName(name)) return Fail(hulttdc::kBadName, "not an element name: " + Shown(name));
    if (value && !TakeValue(*value, false)) return 0;
    if (!IsOpen(parent)) return Fail(hulttdc::kClosed, "the element is closed: no child " + std::string(name));
    if (parent.m_nDepth == 0 && m_bRootDone) return Fail(hulttdc::kClosed, "the document has its root element");
    CloseTo(parent.m_nDepth);
    // The start tag still open for attributes ends first.
    if (m_bStartTagOpen) {
        m_out.Append('>');
        m_bStartTagOpen = false;
    }
    if (value && m_bValuePlain) {  // the element goes out in one piece
        PutValueLine(parent.m_nDepth + 1, name, m_valueBytes);
        FlushFull();
    } else if (value) {
        PutLine(parent.m_nDepth + 1, {"<", name, ">"});
        PutValue(false);
        m_out.Append("</");
        m_out.Append(name);
        m_out.Append('>');
        FlushFull();
    } else {
        PutLine(parent.m_nDepth + 1, {"<", name});
        FlushFull();
        m_open.push_back({m_nNextSerial, std::string(name)});
        m_bStartTagOpen = true;
        tag->reset(new CHultTDCTag1(this, m_open.size(), m_nNextSerial++));
    }
    if (parent.m_nDepth == 0) m_bRootDone = true;
    return 1;
}

int CHultTDCDocument1::SetAttr(const CHultTDCTag1& tag, std::string_view name, std::string_view value) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    if (m_bBroken) return Fail(hulttdc::kOutput, "the output of the tag document failed");
    if (!IsName(name)) return Fail(hulttdc::kBadName, "not an attribute name: " + Shown(name));
    if (!TakeValue(value, true)) return 0;
    if (tag.m_nDepth == 0 || tag.m_nDepth != m_open.size() || !IsOpen(tag) || !m_bStartTagOpen)
        return Fail(hulttdc::kClosed, "the element takes no attribute now: " + std::string(name));
    m_out.Append(' ');
    m_out.Append(name);
    m_out.Append("=\"");
    if (m_bValuePlain)
        m_out.Append(m_valueBytes);
    else
        PutValue(true);
    m_out.Append('"');
    FlushFull();
    return 1;
}

int CHultTDCDocument1::Save() {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    CloseTo(0);
    if (m_bStarted) Put("\r\n");
    bool ok = xmlOutputBufferFlush(m_pWriter->buffer) >= 0 && !m_bBroken;
    m_pWriter.reset();  // the document takes nothing more
    ok = ok && !m_bBroken && FlushOutput();
    m_pOutput = nullptr;
    if (!ok) return Fail(hulttdc::kOutput, "the tag document could not be written to its output");
    return 1;
}

// A failure is kept in the document rather than handed to libxml2, which
// would print it; the next addition or the save reports it.
int CHultTDCDocument1::Take(const char* data, int size) {
    if (m_bBroken || size <= 0) return size < 0 ? 0 : size;
    m_out.Append(std::string_view(data, static_cast<std::size_t>(size)));
    FlushFull();
    return size;
}

bool CHultTDCDocument1::FlushOutput() {
    if (m_out.Empty()) return true;
    if (!m_pOutput || m_pOutput->Write(m_out.Data(), m_out.Size()) != 1) {
        m_bBroken = true;
        return Fail(hulttdc::kOutput, "the output refused the text of the tag document");
    }
    m_out.Clear();
    return true;
}

int CHultTDCTag1::AddTag(std::string_view name, std::unique_ptr<CHultTDCTag1>& tag) {
    return m_pDocument->AddElement(*this, name, false, nullptr, &tag);
}

int CHultTDCTag1::AddTag(std::string_view name, std::string_view value, int mode) {
    if (mode != HULTTDC_TAGMODE) {
        HultSetLastError(hulttdc::kBadMode, "tag mode " + std::to_string(mode) + " is not a text value");
        return 0;
    }
    return m_pDocument->AddElement(*this, name, false, &value, nullptr);
}

int CHultTDCTag1::AddTag(const CHultTDCName& name, std::string_view value, int mode) {
    if (!name.IsValid()) {
        HultSetLastError(hulttdc::kBadName, "not an element name: " + Shown(name.View()));
        return 0;
    }
    if (mode != HULTTDC_TAGMODE) {
        HultSetLastError(hulttdc::kBadMode, "tag mode " + std::to_string(mode) + " is not a text value");
        return 0;
    }
    return m_pDocument->AddElement(*this, name.View(), true, &value, nullptr);
}

int CHultTDCTag1::SetAttr(std::string_view name, std::string_view value) {
    return m_pDocument->SetAttr(*this, name, value);
}

int CHultTDCTag1::AddPart(CHultTDCPart& part) {
    if (part.m_pOwner != m_pDocument || part.m_nDepth != m_nDepth || part.m_nSerial != m_nSerial ||
        !part.m_pDocument)
        return m_pDocument->Fail(hulttdc::kClosed, "the part is not one of this element's");
    return m_pDocument->AddPart(*this, *part.m_pDocument);
}

CHultTDCPart::CHultTDCPart(const CHultTDCTag1& parent)
    : m_pOwner(parent.m_pDocument), m_nDepth(parent.m_nDepth), m_nSerial(parent.m_nSerial) {
    auto document = std::unique_ptr<CHultTDCDocument1>(new CHultTDCDocument1());
    if (document->InitializePart(m_nDepth) != 1) return;
    m_pParent.reset(new CHultTDCTag1(document.get(), m_nDepth, 0));
    m_pDocument = std::move(document);
}

CHultTDCPart::~CHultTDCPart() = default;
