#pragma once

#include <functional>

class TPrinter;

// The system print dialog on the application's printer: the choice of
// printer, its properties and the number of copies.
class TPrintDialog {
public:
    // Shows the print dialog on Printer().Device(); true when the user confirms.
    // What the user chose stays on the printer for the next showing.
    bool Execute();

    using TRunner = std::function<bool(TPrinter&)>;
    // Tests answer the dialog; empty = the real QPrintDialog. Returns the old one.
    static TRunner SetRunner(TRunner runner);
};
