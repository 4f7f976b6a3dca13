/*
 * Writes the assembled parts of an aeroplane as one binary STL. writeStl gets the parts from
 * assemble and checks the number of parts, the number of triangles and the coordinates before it
 * calls writeAtomically, so a design refused by those checks starts no write. The lambda then
 * writes the header and the count, and gathers triangle records in a buffer that goes to the
 * device between parts. Each record's normal is worked out by normalOf from corners already
 * rounded to float.
 */
#include "output/solid/stl.h"

#include "document/safe_file.h"
#include "plan/assembly.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace trenquil {
namespace {

// The float's bits are copied to an integer of the same size so that their byte order can be set:
// 1.0f is 0x3f800000 and goes out as 00 00 80 3f on any host.
void put(QByteArray& bytes, float value)
{
    quint32 word;
    std::memcpy(&word, &value, sizeof word);
    char out[4];
    qToLittleEndian(word, out);
    bytes.append(out, 4);
}

void put(QByteArray& bytes, const Point3& p)
{
    put(bytes, float(p.x));
    put(bytes, float(p.y));
    put(bytes, float(p.z));
}

Point3 normalOf(const Triangle3& t)
{
    const Point3 a{t[1].x - t[0].x, t[1].y - t[0].y, t[1].z - t[0].z};
    const Point3 b{t[2].x - t[0].x, t[2].y - t[0].y, t[2].z - t[0].z};
    const Point3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Corners that coincide or lie in a line give no direction, and the negated test catches NaN
    // as well as 0, so nothing is divided by either. Corners (0,0,0), (1,0,0), (0,1,0) give
    // (0,0,1), towards the side from which they run counterclockwise.
    if (!(length > 0))
        return {};
    return {n.x / length, n.y / length, n.z / length};
}

} // namespace

WriteResult writeStl(const QString& path, const DesignModel& model)
{
    const Assembly assembly = assemble(model);
    if (assembly.pieces.empty())
        return WriteResult::failed(saveError(path, QString::fromStdString(assembly.problem)));
    // The part's number goes in a triangle's two spare bytes.
    if (assembly.pieces.size() > std::numeric_limits<quint16>::max())
        return WriteResult::failed(
            saveError(path, QString("el avión tiene %1 piezas, más de las %2 que caben en un STL.")
                                .arg(assembly.pieces.size())
                                .arg(std::numeric_limits<quint16>::max())));
    // Summed beforehand because the count stands ahead of the triangles in the file, in 32 bits.
    std::size_t triangles = 0;
    for (const SolidPiece& piece : assembly.pieces)
        triangles += piece.triangles.size();
    if (triangles > std::numeric_limits<quint32>::max())
        return WriteResult::failed(
            saveError(path, "el avión tiene más triángulos de los que caben en un STL."));
    // Written as a negated "within the limit" so that a NaN, which fails any comparison, is
    // refused too.
    for (const SolidPiece& piece : assembly.pieces)
        for (const Triangle3& t : piece.triangles)
            for (const Point3& p : t)
                if (!(std::abs(p.x) <= largestCoordinate && std::abs(p.y) <= largestCoordinate &&
                      std::abs(p.z) <= largestCoordinate))
                    return WriteResult::failed(
                        saveError(path, "el avión es demasiado grande para guardarlo en STL."));
    return writeAtomically(path, [&](QIODevice& device) {
        const auto ribs = std::count_if(assembly.pieces.begin(), assembly.pieces.end(),
                                        [](const SolidPiece& p) { return p.kind == Kind::Rib; });
        QByteArray header = QByteArray("Trenquil: el avion montado, en mm: ") +
                            QByteArray::number(qulonglong(assembly.pieces.size())) + " piezas, " +
                            QByteArray::number(qlonglong(ribs)) + " costillas";
        // Cut, then padded, to exactly 80 bytes: the count must start at byte 80 whatever the
        // numbers in the text.
        header = header.left(80).leftJustified(80, ' ');
        char count[4];
        qToLittleEndian(quint32(triangles), count);
        header.append(count, 4);
        device.write(header);
        QByteArray bytes;
        for (std::size_t i = 0; i < assembly.pieces.size(); ++i) {
            char part[2];
            qToLittleEndian(quint16(i + 1), part);
            for (const Triangle3& t : assembly.pieces[i].triangles) {
                // The normal of the corners as written, so that a sliver's agrees with them.
                Triangle3 stored;
                for (std::size_t k = 0; k < 3; ++k)
                    stored[k] = {float(t[k].x), float(t[k].y), float(t[k].z)};
                put(bytes, normalOf(stored));
                for (const Point3& p : stored)
                    put(bytes, p);
                // Twelve floats and these two bytes make the 50 bytes of a record.
                bytes.append(part, 2);
            }
            // A buffer at a time: a large wing's mesh need not be in memory twice.
            if (bytes.size() > (1 << 20) || i + 1 == assembly.pieces.size()) {
                device.write(bytes);
                bytes.clear();
                if (writeFailed(device))
                    break;
            }
        }
        return WriteResult::written();
    });
}

} // namespace trenquil
