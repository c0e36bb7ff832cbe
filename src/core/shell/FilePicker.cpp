#include "FilePicker.h"

namespace kvt {

namespace {

class CancellingFilePicker final : public FilePicker {
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

CancellingFilePicker fallbackPicker;
FilePicker *installedPicker = nullptr;

} // namespace

FilePicker &FilePicker::current()
{
    return installedPicker ? *installedPicker : fallbackPicker;
}

FilePicker *FilePicker::setCurrent(FilePicker *p)
{
    FilePicker *previous = installedPicker;
    installedPicker = p;
    return previous;
}

} // namespace kvt
