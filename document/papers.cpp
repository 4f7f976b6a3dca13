/*
 * Ties the papers table to names and to the locale: lookups scan it in order, and the default
 * paper is matched against it before any custom size is made.
 */
#include "document/papers.h"

#include <QLocale>
#include <QSize>

#include <langinfo.h>

namespace trenquil {

QString paperName(const QPageSize& paper)
{
    for (const Paper& p : papers)
        if (p.id == paper.id())
            return p.name;
    return paper.name();
}

QPageSize defaultPaper()
{
    // glibc hands the sizes over as numbers in the pointer.
    union {
        char* string;
        unsigned int word;
    } width{}, height{};
    // The pointer itself carries the millimetres, so it is read through the union and never
    // dereferenced.
    width.string = nl_langinfo(_NL_PAPER_WIDTH);
    height.string = nl_langinfo(_NL_PAPER_HEIGHT);
    if (width.word > 0 && height.word > 0) {
        for (const Paper& p : papers) {
            const QSize size = QPageSize(p.id).size(QPageSize::Millimeter).toSize();
            // A millimetre either way absorbs rounding: Letter, 215.9 by 279.4 mm, becomes 216 by
            // 279.
            if (qAbs(size.width() - int(width.word)) <= 1 &&
                qAbs(size.height() - int(height.word)) <= 1)
                return QPageSize(p.id);
        }
        return QPageSize(QSizeF(width.word, height.word), QPageSize::Millimeter);
    }
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(papers.front().id);
}

std::optional<QPageSize::PageSizeId> paperNamed(const QString& name)
{
    for (const Paper& p : papers)
        if (name == QLatin1String(p.name))
            return p.id;
    return std::nullopt;
}

QString notAPaper()
{
    QString names;
    // Three names take "", ", " and " ni " in turn, giving "A4, Carta ni A3".
    for (std::size_t i = 0; i < papers.size(); ++i)
        names += QString(i == 0 ? "" : i + 1 == papers.size() ? " ni " : ", ") + papers[i].name;
    return "no es " + names;
}

} // namespace trenquil
