#pragma once
// The tour's contact sheet: index.html in its output folder, every picture
// with its name and a line saying what it shows, in the order taken.

#include <QDir>

namespace qinglan::tour {

// Writes index.html over the pictures in `out` (those the tour names first,
// in its order, then any other); true when written.
bool writeContactSheet(const QDir& out);

// Writes the sheet when it goes, however the tour ended: a tour that
// stopped half-way still shows what it took.
class ContactSheetOnExit {
 public:
  explicit ContactSheetOnExit(QDir out) : out_(std::move(out)) {}
  ~ContactSheetOnExit() { writeContactSheet(out_); }
  ContactSheetOnExit(const ContactSheetOnExit&) = delete;
  ContactSheetOnExit& operator=(const ContactSheetOnExit&) = delete;

 private:
  QDir out_;
};

}  // namespace qinglan::tour
