// The schedule forms' print job handed to the form print library's job.
#include "app/print/QVPagrinePrintJob.h"

// The strings go to the library as c_str() pointers, which hold only while the caller's strings
// live, and a value with an embedded NUL is cut there. The library's int result comes back
// unchanged, as in the other forwarding methods.
int CQVPagrinePrintJob::PutPaperSize(const std::string& form, const std::string& paperCode,
                                     const std::string& paperSource, int sizeFit) {
    return m_job.PutPaperSize(form.c_str(), paperCode.c_str(), paperSource.c_str(), sizeFit);
}

int CQVPagrinePrintJob::AdjustPos(const std::string& form, int x, int y) { return m_job.AdjustPos(form.c_str(), x, y); }

int CQVPagrinePrintJob::PutScaleLength(const std::string& form, int x, int y, int flag) {
    return m_job.PutScaleLength(form.c_str(), x, y, flag);
}

void CQVPagrinePrintJob::EnableColorMode(int mode) { m_job.EnableColorMode(mode); }

int CQVPagrinePrintJob::PutColorPalette(const std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& palette, int replaceAll) {
    // The library gets the address of the caller's vector, not its elements, so an empty palette
    // still arrives as a non-null pointer.
    return m_job.PutColorPalette(&palette, replaceAll);
}

// Here paperSource is a number, while PutPaperSize takes it as text. The area pointer is passed on
// unchecked, null included.
int CQVPagrinePrintJob::StartPcust(const std::string& path, const std::string& docName, int printType, int startPage,
                                   int endPage, int pageNumber, const std::string& paperName, int paperSource,
                                   int option, const PrnRectArea* area) {
    return m_job.StartPcust(path.c_str(), docName.c_str(), printType, startPage, endPage, pageNumber, paperName.c_str(),
                            paperSource, option, area);
}

// Each call asks the library again and points the one m_doc wrapper at the answer. Callers
// therefore share a single wrapper, and a later call also redirects a pointer handed out earlier.
// Null means the library gave no document.
IQVPrintDocument* CQVPagrinePrintJob::GetPrnDoc() {
    m_doc.doc = m_job.GetPrnDoc();
    return m_doc.doc ? &m_doc : nullptr;
}

int CQVPagrinePrintJob::StartBlock(const std::string& name) { return m_job.StartBlock(name.c_str()); }
int CQVPagrinePrintJob::EndBlock() { return m_job.EndBlock(); }

int CQVPagrinePrintJob::PutData(const std::string& field, const std::string& value) {
    return m_job.PutData(field.c_str(), value.c_str());
}

// The separate int and double overloads keep the value's type, so the library's own overload for
// that type is chosen.
int CQVPagrinePrintJob::PutData(const std::string& field, int value) { return m_job.PutData(field.c_str(), value); }
int CQVPagrinePrintJob::PutData(const std::string& field, double value) { return m_job.PutData(field.c_str(), value); }

int CQVPagrinePrintJob::PutFileMember(const std::string& field, const std::string& value, int index) {
    return m_job.PutFileMember(field.c_str(), value.c_str(), index);
}

int CQVPagrinePrintJob::PutFileMember(const std::string& field, int value, int index) {
    return m_job.PutFileMember(field.c_str(), value, index);
}

int CQVPagrinePrintJob::PutFileMember(const std::string& field, double value, int index) {
    return m_job.PutFileMember(field.c_str(), value, index);
}

int CQVPagrinePrintJob::IsAbort() { return m_job.IsAbort(); }
int CQVPagrinePrintJob::EndPcust(int* pageCount) { return m_job.EndPcust(pageCount); }
