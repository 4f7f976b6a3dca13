#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>

namespace trenquil {

/// The moment the outputs say they were made: SOURCE_DATE_EPOCH's second where it holds one,
/// so that a design gives the same bytes on every run, as a packager's build expects; else
/// now.
QDateTime outputTime();

/// Passes a PDF on to another device with its creation date set to outputTime(), in UTC: the
/// PDF writer takes the clock's. Finish it after the PDF is complete, before the other device
/// is closed.
class PdfDateDevice : public QIODevice {
public:
    explicit PdfDateDevice(QIODevice& out);
    /// Hands on what is still held back.
    void finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_out;
    QByteArray m_held;
    bool m_dated = false;
};

} // namespace trenquil
