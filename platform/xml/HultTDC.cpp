// The tag-document stand-in: libxml2's text writer with the document's text
// turned into CP932 lines ending CR LF on its way to the output.
#include "platform/xml/HultTDC.h"

#include <libxml/xmlwriter.h>

#include <cstdio>
#include <cstring>

#include "platform/base/HultErrorInfo.h"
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
bool IsForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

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

bool HasHighBytes(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
    return false;
}

const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

}  // namespace

namespace hulttdc {

namespace {
// The code of a refused value (null when it is accepted), `why` names it.
const char* Refusal(std::string_view utf8, std::string& why) {
    bool high = false;
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            high = true;
        } else if (IsForbiddenControl(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            why = std::string("XML に書けない制御文字 (") + code + ") があります: 「" + Shown(utf8) + "」";
            return kBadValue;
        }
    }
    if (!high || sjis::IsConvertible(utf8)) return nullptr;
    try {
        sjis::ToCp932(utf8);
    } catch (const sjis::ConversionError& e) {
        why = e.what();
        std::size_t pos = 0;
        char32_t cp = 0;
        while (pos < utf8.size()) {
            std::size_t len = sjis::DecodeUtf8(utf8, pos, cp);
            if (len == 0) return kBadValue;
            pos += len;
        }
    }
    return kNotCp932;
}
}  // namespace

std::string CheckValue(std::string_view utf8) {
    std::string why;
    Refusal(utf8, why);
    return why;
}

}  // namespace hulttdc

// libxml2's writer and its output buffer, which hands the text to Take.
struct CHultTDCDocument1::Writer {
    xmlTextWriterPtr writer = nullptr;

    static int OnWrite(void* context, const char* data, int size) {
        return static_cast<CHultTDCDocument1*>(context)->Take(data, size);
    }
    static int OnClose(void*) { return 0; }

    explicit Writer(CHultTDCDocument1* document) {
        xmlOutputBufferPtr out = xmlOutputBufferCreateIO(OnWrite, OnClose, document, nullptr);
        if (!out) return;
        writer = xmlNewTextWriter(out);  // takes the buffer, also on failure
        if (!writer) return;
        xmlTextWriterSetIndent(writer, 1);
        xmlTextWriterSetIndentString(writer, reinterpret_cast<const xmlChar*>(" "));
    }
    ~Writer() {
        if (writer) xmlFreeTextWriter(writer);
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
    m_pWriter.reset();
    m_pOutput = output;
    m_open.clear();
    m_bRootDone = m_bBroken = false;
    m_pending.clear();
    m_out.clear();
    m_pWriter = std::make_unique<Writer>(this);
    if (!m_pWriter->writer) {
        m_pWriter.reset();
        return Fail(hulttdc::kNotStarted, "libxml2 could not create a text writer");
    }
    return 1;
}

int CHultTDCDocument1::GetRootTag(std::unique_ptr<CHultTDCTag1>& tag) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    tag.reset(new CHultTDCTag1(this, 0, 0));
    return 1;
}

bool CHultTDCDocument1::IsOpen(const CHultTDCTag1& tag) const {
    if (tag.m_nDepth == 0) return true;
    return tag.m_nDepth <= m_open.size() && m_open[tag.m_nDepth - 1] == tag.m_nSerial;
}

bool CHultTDCDocument1::CloseTo(std::size_t depth) {
    while (m_open.size() > depth) {
        if (xmlTextWriterEndElement(m_pWriter->writer) < 0) return false;
        m_open.pop_back();
    }
    return true;
}

int CHultTDCDocument1::AddElement(const CHultTDCTag1& parent, std::string_view name, const std::string_view* value,
                                  std::unique_ptr<CHultTDCTag1>* tag) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    if (m_bBroken) return Fail(hulttdc::kOutput, "the output of the tag document failed");
    if (!IsName(name)) return Fail(hulttdc::kBadName, "not an element name: " + Shown(name));
    if (value) {
        std::string why;
        if (const char* code = hulttdc::Refusal(*value, why)) return Fail(code, why);
    }
    if (!IsOpen(parent)) return Fail(hulttdc::kClosed, "the element is closed: no child " + std::string(name));
    if (parent.m_nDepth == 0 && m_bRootDone) return Fail(hulttdc::kClosed, "the document has its root element");
    bool ok = CloseTo(parent.m_nDepth);
    // libxml2 wants terminated texts; the two buffers are reused from call to call.
    m_name.assign(name);
    if (ok && value) {
        m_value.assign(*value);
        ok = xmlTextWriterWriteElement(m_pWriter->writer, X(m_name), X(m_value)) >= 0;
    } else if (ok) {
        ok = xmlTextWriterStartElement(m_pWriter->writer, X(m_name)) >= 0;
        if (ok) {
            m_open.push_back(m_nNextSerial);
            tag->reset(new CHultTDCTag1(this, m_open.size(), m_nNextSerial++));
        }
    }
    if (!ok) return Fail(hulttdc::kOutput, "the tag document could not be written: " + m_name);
    if (parent.m_nDepth == 0) m_bRootDone = true;
    return 1;
}

int CHultTDCDocument1::SetAttr(const CHultTDCTag1& tag, std::string_view name, std::string_view value) {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    if (m_bBroken) return Fail(hulttdc::kOutput, "the output of the tag document failed");
    if (!IsName(name)) return Fail(hulttdc::kBadName, "not an attribute name: " + Shown(name));
    std::string why;
    if (const char* code = hulttdc::Refusal(value, why)) return Fail(code, why);
    if (tag.m_nDepth == 0 || tag.m_nDepth != m_open.size() || !IsOpen(tag))
        return Fail(hulttdc::kClosed, "the element takes no attribute now: " + std::string(name));
    m_name.assign(name);
    m_value.assign(value);
    if (xmlTextWriterWriteAttribute(m_pWriter->writer, X(m_name), X(m_value)) < 0)
        return Fail(m_bBroken ? hulttdc::kOutput : hulttdc::kClosed,
                    "the element takes no attribute after its children: " + m_name);
    return 1;
}

int CHultTDCDocument1::Save() {
    if (!m_pWriter) return Fail(hulttdc::kNotStarted, "the tag document is not started");
    bool ok = !m_bBroken && CloseTo(0) && xmlTextWriterFlush(m_pWriter->writer) >= 0 && !m_bBroken;
    m_pWriter.reset();  // the text writer goes; nothing more is taken
    ok = ok && !m_bBroken && FlushLines(true) && FlushOutput();
    m_pOutput = nullptr;
    if (!ok) return Fail(hulttdc::kOutput, "the tag document could not be written to its output");
    return 1;
}

// A failure is kept in the document rather than handed to libxml2, which
// would print it; the next addition or the save reports it.
int CHultTDCDocument1::Take(const char* data, int size) {
    if (m_bBroken || !m_pOutput || size <= 0) return size < 0 ? 0 : size;
    m_pending.append(data, static_cast<std::size_t>(size));
    FlushLines(false);
    return size;
}

// Whole lines of the pending text go to the output buffer in CP932 with CR LF;
// with `all` an unfinished last line too.
bool CHultTDCDocument1::FlushLines(bool all) {
    const char* text = m_pending.data();
    const std::size_t size = m_pending.size();
    std::size_t start = 0;
    while (start < size) {
        const void* nl = std::memchr(text + start, '\n', size - start);
        if (!nl && !all) break;
        const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text) : size;
        const std::size_t length = end - start;
        if (HasHighBytes(text + start, length)) {
            try {
                m_out += sjis::ToCp932(std::string_view(text + start, length));
            } catch (const sjis::ConversionError& e) {
                m_bBroken = true;
                return Fail(hulttdc::kNotCp932, e.what());
            }
        } else {
            m_out.append(text + start, length);
        }
        m_out += "\r\n";
        start = nl ? end + 1 : size;
        if (m_out.size() >= kOutputChunk && !FlushOutput()) return false;
    }
    m_pending.erase(0, start);
    return true;
}

bool CHultTDCDocument1::FlushOutput() {
    if (m_out.empty()) return true;
    if (!m_pOutput || m_pOutput->Write(m_out.data(), m_out.size()) != 1) {
        m_bBroken = true;
        return Fail(hulttdc::kOutput, "the output refused the text of the tag document");
    }
    m_out.clear();
    return true;
}

int CHultTDCTag1::AddTag(std::string_view name, std::unique_ptr<CHultTDCTag1>& tag) {
    return m_pDocument->AddElement(*this, name, nullptr, &tag);
}

int CHultTDCTag1::AddTag(std::string_view name, std::string_view value, int mode) {
    if (mode != HULTTDC_TAGMODE) {
        HultSetLastError(hulttdc::kBadMode, "tag mode " + std::to_string(mode) + " is not a text value");
        return 0;
    }
    return m_pDocument->AddElement(*this, name, &value, nullptr);
}

int CHultTDCTag1::SetAttr(std::string_view name, std::string_view value) {
    return m_pDocument->SetAttr(*this, name, value);
}
