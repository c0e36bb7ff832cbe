/*
 * Holds the process-wide file picker, with a fallback that cancels every dialog.
 */
#include "FilePicker.h"

#include "CurrentInstance.h"

namespace kvt {

namespace {

class CancellingFilePicker final : public FilePicker {
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

} // namespace

FilePicker::SaveChoice FilePicker::saveFileNameAndFilter(const QString &title, const QString &suggestedPath,
                                                        const QString &filter)
{
    // section(";;", 0, 0) takes the text before the first ";;": "KVT datalog (*.kvt);;All files
    // (*)" answers "KVT datalog (*.kvt)".
    return {saveFileName(title, suggestedPath, filter), filter.section(QStringLiteral(";;"), 0, 0)};
}

FilePicker &FilePicker::current()
{
    // A function-local static, created on first use and alive for the rest of the process.
    static CancellingFilePicker fallback;
    return CurrentInstance<FilePicker>::get(fallback);
}

FilePicker *FilePicker::setCurrent(FilePicker *p)
{
    return CurrentInstance<FilePicker>::set(p);
}

} // namespace kvt
