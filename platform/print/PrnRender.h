#pragma once
// Drawing of pages onto Qt paint devices: PDF files and printers.
#include <string>

#include "platform/print/PrnPage.h"

class QIODevice;
class QPainter;

// Draws the page with the painter's origin at the paper's top-left corner
// and `unitsPerHimetric` device units per 0.01 mm.
void PrnRenderPage(QPainter& painter, const CPrnPage& page, double unitsPerHimetric);

// Writes the pages as one PDF document; 1, or a PRN_ERR_* answer.
int PrnWritePdf(QIODevice& out, const PrnPageList& pages, const std::string& title);

// Prints the pages on the named printer (empty: the default printer); 1, or
// a PRN_ERR_* answer.
int PrnPrintPages(const PrnPageList& pages, const std::string& docName, const std::string& printerName = "");

// Whether the system's print service offers a printer of that name.
bool PrnPrinterExists(const std::string& name);

// Whether the system's print service offers a default printer; its name.
bool PrnDefaultPrinter(std::string& name);
