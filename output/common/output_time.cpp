/*
 * Gives the time that outputs carry and writes it into a PDF stream as it passes. The device
 * gathers bytes until it has seen the whole creation date, replaces it, and from then on passes
 * writes straight through. A stream without a date keeps its tail held until finish().
 */
#include "output/common/output_time.h"

#include <QTimeZone>

#include <cstdlib>

namespace trenquil {
namespace {

const QByteArray creationDate = "/CreationDate (";
// More than the date's text, so that it is never split between what is handed on and what is
// held back.
constexpr qsizetype heldBack = 64;

} // namespace

QDateTime outputTime()
{
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        bool ok = false;
        // An empty, malformed or negative value falls through to the clock.
        const qint64 seconds = QByteArray(epoch).toLongLong(&ok);
        if (ok && seconds >= 0)
            return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    }
    return QDateTime::currentDateTime();
}

PdfDateDevice::PdfDateDevice(QIODevice& out) : m_out(out)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 PdfDateDevice::writeData(const char* data, qint64 size)
{
    if (m_dated)
        return m_out.write(data, size) == size ? size : -1;
    // The marker may arrive split over two writes, so the search runs on the joined bytes.
    m_held.append(data, size);
    const qsizetype at = m_held.indexOf(creationDate);
    const qsizetype end = at < 0 ? -1 : m_held.indexOf(')', at);
    if (end >= 0) {
        const QByteArray date =
            "D:" + outputTime().toUTC().toString("yyyyMMddHHmmss").toLatin1() + "Z";
        const qsizetype from = at + creationDate.size();
        m_held.replace(from, end - from, date);
        m_dated = true;
        const bool written = m_out.write(m_held) == m_held.size();
        m_held.clear();
        return written ? size : -1;
    }
    // With 100 bytes held and no whole date yet, the first 36 go out and 64 stay.
    if (m_held.size() > heldBack) {
        const qsizetype ready = m_held.size() - heldBack;
        if (m_out.write(m_held.constData(), ready) != ready)
            return -1;
        m_held.remove(0, ready);
    }
    // Held bytes count as written, or the caller would take this for a short write.
    return size;
}

void PdfDateDevice::finish()
{
    if (!m_held.isEmpty())
        m_out.write(m_held);
    m_held.clear();
    m_dated = true;
}

} // namespace trenquil
