/*
 * Turns a design into JSON bytes and back, and opens and saves those bytes as files. Reading runs
 * from readDesign to parseDesign, which checks encoding, syntax, format version and then the parts
 * of the design, and stops at the first fault with a Spanish message that names the file. Writing
 * runs from writeDesign through designBytes. Both ways loop over the same lists of fields, options
 * and rules and build their keys with the same helpers, so a field or option added to those lists
 * is also demanded of files already saved. An optional part that is empty is written as null and
 * read back as empty.
 */
#include "document/design_file.h"

#include "calc/flight.h"
#include "calc/number_conventions.h"
#include "document/papers.h"
#include "document/safe_file.h"
#include "document/utf8.h"
#include "plan/construction_rules.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>

namespace trenquil {
namespace {

// Written under "formato" and compared whole by parseDesign, so changing this text makes the files
// saved with it unreadable.
constexpr const char* formatName = "Diseño de Trenquil";

// The length is passed along because a string_view need not end in a null. Latin-1 maps one byte
// to one character, so the names have to stay ASCII to come out unchanged.
QString nameOf(std::string_view designName)
{
    return QString::fromLatin1(designName.data(), qsizetype(designName.size()));
}

} // namespace

namespace {

// What kind of value a rule keeps, from where the construction keeps it.
bool isSize(const RuleFacts& rule)
{
    // The variant holds a pointer to the member, and the type of that pointer tells the kind. A
    // size is optional: empty means that it follows its rule.
    return std::holds_alternative<std::optional<double> Construction::*>(rule.member);
}

bool isSwitch(const RuleFacts& rule)
{
    return std::holds_alternative<bool Construction::*>(rule.member);
}

QString keyOf(const RuleFacts& rule)
{
    return QString::fromUtf8(rule.key);
}

// The inverse of constructionFrom. A missing construction becomes null, which parseDesign takes as
// none.
QJsonValue constructionJson(const std::optional<Construction>& c)
{
    if (!c)
        return QJsonValue();
    QJsonObject object{{airfoilRule(0).key, QString::fromStdString(c->airfoil)}};
    for (const RuleFacts& rule : allRules()) {
        // Named choices and switches are dereferenced without a test, so keptValue must give a
        // value for them; a size may be empty and then becomes null. A named choice is kept as an
        // index but written as its name: 1 writes the second name. Renaming an entry therefore
        // makes the files that use the old name be refused.
        const std::optional<double> value = keptValue(*c, rule.rule);
        if (!rule.names.empty())
            object.insert(keyOf(rule), rule.names[std::size_t(*value)]);
        else if (isSwitch(rule))
            object.insert(keyOf(rule), *value != 0);
        else
            object.insert(keyOf(rule), value ? QJsonValue(*value) : QJsonValue());
    }
    // A section from a file goes whole, so that the design means the same without the file.
    if (c->section) {
        QJsonArray points;
        // Points keep their order, each as a two-number array such as [1, 0], the shape that
        // sectionFrom requires.
        for (const SectionPoint& p : c->section->points)
            points.append(QJsonArray{p.x, p.y});
        object.insert(
            airfoilRule(1).key,
            QJsonObject{{"nombre", QString::fromStdString(c->section->name)}, {"puntos", points}});
    }
    return object;
}

// The section a file keeps, checked as one read from a coordinate file is; or why it is none.
std::optional<SectionFile> sectionFrom(const QJsonValue& value, QString& problem)
{
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value("nombre");
    const QJsonValue points = object.value("puntos");
    const auto refuse = [&](const QString& why) {
        problem = "el perfil de la construcción " + why;
        return std::nullopt;
    };
    // toObject gives an empty object for any other kind of value, so the lookups above do no harm
    // before this test.
    if (!value.isObject() || !name.isString() || !points.isArray())
        return refuse("no tiene nombre y puntos.");
    // The limit counts UTF-8 bytes, not letters: "ñ" takes two.
    const std::string text = name.toString().toStdString();
    // The cast matters where char is signed: the bytes of "ñ", 0xC3 and 0xB1, would be negative
    // there, fall below 0x20 and pass for control characters.
    if (text.empty() || text.size() > longestSectionName ||
        std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return refuse("tiene un nombre vacío, de más de " + QString::number(longestSectionName) +
                      " bytes o con caracteres de control.");
    // Counted before the loop, so that an overlong list is turned down without copying its points.
    if (points.toArray().size() > qsizetype(mostSectionPoints))
        return refuse(QString("tiene %1 puntos; se admiten hasta %2.")
                          .arg(points.toArray().size())
                          .arg(mostSectionPoints));
    SectionFile section{text, {}};
    for (const QJsonValue point : points.toArray()) {
        const QJsonArray pair = point.toArray();
        if (!point.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            return refuse("tiene un punto que no son dos números.");
        section.points.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    // sectionProblem returns an empty string for a usable section; otherwise its text completes
    // the sentence begun with the name.
    if (const std::string why = sectionProblem(section.points); !why.empty())
        return refuse("«" + name.toString() + "» " + QString::fromStdString(why));
    return section;
}

// The construction of the file, over `defaults` where it is older than some rules; or why it
// is none.
std::optional<Construction> constructionFrom(const QJsonObject& object, Construction c,
                                             QString& problem)
{
    const QString ailerons = keyOf(facts(Rule::Ailerons));
    // An object lacking either of these is refused outright, even though `defaults` could have
    // filled them in.
    if (!object.value(airfoilRule(0).key).isString() || !object.value(ailerons).isBool()) {
        problem = "la construcción no tiene perfil o alerones.";
        return std::nullopt;
    }
    c.airfoil = object.value(airfoilRule(0).key).toString().toStdString();
    // `why` is joined straight after «construcción», so it has to bring its own leading space or
    // colon.
    const auto refuse = [&](const RuleFacts& rule, const QString& why) {
        problem = QString("«%1» de la construcción%2").arg(keyOf(rule), why);
        return std::nullopt;
    };
    for (const RuleFacts& rule : allRules()) {
        const QJsonValue value = object.value(keyOf(rule));
        // A size a file leaves out or null follows its rule; any other rule a file from before
        // it lacks keeps the type's.
        if (isSize(rule) && (value.isNull() || value.isUndefined())) {
            setKeptValue(c, rule.rule, std::nullopt);
            continue;
        }
        // A rule marked inEveryFile goes on with its undefined value and is refused by the type
        // tests below, since undefined is neither string, bool nor number. An explicit null for a
        // rule that is not a size ends the same way.
        if (!rule.inEveryFile && value.isUndefined())
            continue;
        if (!rule.names.empty()) {
            const auto named = std::find_if(rule.names.begin(), rule.names.end(), [&](auto name) {
                return value.toString() == QString::fromUtf8(name);
            });
            if (!value.isString() || named == rule.names.end()) {
                QStringList names;
                for (const char* name : rule.names)
                    names << "«" + QString::fromUtf8(name) + "»";
                // Splits off the last name for the Spanish list: three names read «a», «b» ni «c».
                // takeLast needs a non-empty list, which the enclosing test on rule.names ensures.
                const QString last = names.takeLast();
                return refuse(rule, " no es " + names.join(", ") + " ni " + last + ".");
            }
            // The position in the list is the value kept, the reverse of the lookup in
            // constructionJson.
            setKeptValue(c, rule.rule, double(named - rule.names.begin()));
        } else if (isSwitch(rule)) {
            if (!value.isBool())
                return refuse(rule, " no es true ni false.");
            setKeptValue(c, rule.rule, value.toBool());
        } else {
            if (!value.isDouble())
                return refuse(rule, " no es un número.");
            setKeptValue(c, rule.rule, value.toDouble());
        }
        // Checked where it is read: a rule nothing can be built with never reaches a builder.
        if (const std::optional<double> shown = shownValue(c, rule.rule)) {
            // An empty `why` means the value is within bounds. A rule with no shown value skips
            // this check.
            std::string why = boundsProblem(rule.rule, *shown);
            if (!why.empty()) {
                // The text follows a colon, hence the small letter. tolower is undefined for
                // negative values other than EOF, hence the cast.
                why[0] = char(std::tolower(static_cast<unsigned char>(why[0])));
                return refuse(rule, ": " + QString::fromStdString(why));
            }
        }
    }
    const QJsonValue section = object.value(airfoilRule(1).key);
    // Cleared first, so that a section in the defaults does not stay in a construction whose file
    // has none.
    c.section.reset();
    if (!section.isUndefined() && !section.isNull()) {
        c.section = sectionFrom(section, problem);
        if (!c.section)
            return std::nullopt;
    }
    return c;
}

// Where `bytes` break JSON in a way the toolkit's parser lets through: a control character
// inside a string, or an escaped surrogate without its pair. -1 where they do not.
qsizetype laxJsonAt(const QByteArray& bytes)
{
    const auto unit = [&](qsizetype at) -> int {
        if (at + 6 > bytes.size() || bytes[at] != '\\' || bytes[at + 1] != 'u')
            return -1;
        bool ok = false;
        const int value = bytes.mid(at + 2, 4).toInt(&ok, 16);
        return ok ? value : -1;
    };
    // parseDesign calls this after the parser has accepted the bytes, so strings are closed and a
    // quote met outside a string opens one.
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '"')
            inString = false;
        else if (c < 0x20)
            return i;
        else if (c == '\\') {
            const int first = unit(i);
            // The low half of a proper pair is skipped together with its high half below, so one
            // met here stands alone.
            if (first >= 0xDC00 && first <= 0xDFFF)
                return i;
            if (first >= 0xD800 && first <= 0xDBFF) {
                const int second = unit(i + 6);
                if (second < 0xDC00 || second > 0xDFFF)
                    return i;
                i += 6;
            }
            ++i; // the escaped character, or the u of an escape whose digits follow
        }
    }
    return -1;
}

// A separator a number can be written with: not a digit, sign, exponent or control character,
// and short.
bool isSeparator(const QJsonValue& value)
{
    const QString text = value.toString();
    if (!value.isString() || text.isEmpty() || text.size() > 4)
        return false;
    for (const QChar c : text)
        if (c.isDigit() || c.category() == QChar::Other_Control || QString("+-eE").contains(c))
            return false;
    return true;
}

// How the numbers of a version-1 file are to be read. The note is empty unless the convention is a
// guess that the user should check.
struct NumbersRead {
    NumberFormat format;
    QString note;
};

// A version-1 file does not say how its numbers are written. The calculation writes its
// results with the writer's decimal separator and never groups digits, so they tell; typed
// inputs alone do not, and a text such as "30,5" then means 30.5 or 305 by the machine.
NumbersRead numbersOfVersion1(const Design& design, const NumberFormat& local)
{
    bool comma = false;
    bool point = false;
    for (const Field field : resultFields) {
        comma = comma || design.text(field).contains(',');
        point = point || design.text(field).contains('.');
    }
    // Each convention with this machine's group separator where it shares the decimal one.
    const NumberFormat decimalComma =
        local.decimalSeparator == "," ? local : NumberFormat::decimalComma();
    const NumberFormat decimalPoint =
        local.decimalSeparator == "." ? local : NumberFormat::decimalPoint();
    // One mark alone settles it: results "0,45" and "12" show a comma and no point, so the decimal
    // comma holds. Both marks, or neither, prove nothing and go on to the guess below.
    if (comma != point)
        return {comma ? decimalComma : decimalPoint, {}};
    QStringList unclear;
    for (const Field field : allFields)
        if (design.text(field).contains(',') || design.text(field).contains('.'))
            unclear << fromUtf8(facts(field).messageName);
    // With neither mark in a field, there is no decimal to mistake, so the local format holds
    // without a note.
    if (unclear.isEmpty())
        return {local, {}};
    const QString decimal = fromUtf8(local.decimalSeparator);
    return {local,
            QString("El diseño no dice si escribe los decimales con coma o con punto, y sus "
                    "resultados no lo muestran: se leen con «%1», como en este equipo. Revise "
                    "%2.")
                .arg(decimal, unclear.join(", "))};
}

} // namespace

// Rewrites the texts from the design's own convention into `format`. Texts and `numbers` have to
// change together: a text left behind would be read by the wrong separators.
Design designWithNumbers(const Design& design, const NumberFormat& format)
{
    Design converted = design;
    for (QString& text : converted.texts)
        text = fromUtf8(textInFormat(text.toStdString(), design.numbers, format));
    converted.numbers = format;
    return converted;
}

// The inverse of parseDesign, apart from "programa", which parseDesign does not read. QJsonObject
// sorts its keys, so the order of the inserts does not show in the file.
QByteArray designBytes(const Design& design, const QString& programVersion)
{
    QJsonObject fields;
    for (const Field field : allFields)
        fields.insert(nameOf(designName(field)), design.text(field));
    QJsonObject options;
    for (const Option option : allOptions)
        options.insert(nameOf(designName(option)), design.isSelected(option));
    QJsonObject root;
    root.insert("formato", formatName);
    root.insert("version", designFormatVersion);
    root.insert("programa", programVersion);
    root.insert("numeros", QJsonObject{{"decimal", fromUtf8(design.numbers.decimalSeparator)},
                                       {"grupos", fromUtf8(design.numbers.groupSeparator)}});
    root.insert("campos", fields);
    root.insert("opciones", options);
    // Null stands for no choice made; parseDesign treats it like a missing key.
    root.insert("alargamiento",
                design.aspectRatio ? QJsonValue(*design.aspectRatio) : QJsonValue());
    root.insert("papel",
                design.paper ? QJsonValue(paperName(QPageSize(*design.paper))) : QJsonValue());
    root.insert("construccion", constructionJson(design.construction));
    root.insert("peso", design.weight ? QJsonValue(*design.weight) : QJsonValue());
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// `name` serves the messages and `local` the files of version 1. A refusal carries no design and a
// reason; a success carries the design, an empty reason and perhaps a note. The design is returned
// once the last check has passed, so a caller does not get a half-read one.
DesignRead parseDesign(const QByteArray& bytes, const QString& name, const NumberFormat& local)
{
    const auto refuse = [&](const QString& reason) {
        return DesignRead{
            std::nullopt, QString("No se ha podido abrir «%1»: %2").arg(name, reason), {}};
    };
    // JSON is UTF-8: a file that is not is no design, whatever a lenient parser makes of it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is turned into a QString, so this has to come
    // before hasError is asked. The text is not used further, since the parser takes the bytes.
    // Stateless makes a sequence cut off at the end count as an error.
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return refuse("no es texto UTF-8.");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // laxJsonAt relies on well-formed input, so it runs after a clean parse; otherwise the
    // parser's own offset is reported.
    const qsizetype lax = error.error == QJsonParseError::NoError ? laxJsonAt(bytes) : -1;
    if (error.error != QJsonParseError::NoError || lax >= 0)
        return refuse(QString("no es un diseño de Trenquil: su JSON se rompe en el byte %1.")
                          .arg(lax >= 0 ? lax : error.offset));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value("formato").toString() != formatName)
        return refuse("no es un diseño de Trenquil.");
    const QJsonValue version = root.value("version");
    // toInt gives 0 for a number that is not whole or does not fit an int, so 1.5 is compared with
    // 0 and refused.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1)
        return refuse("su versión del formato no es válida.");
    if (version.toInt() > designFormatVersion)
        return refuse(QString("es de una versión más nueva del formato (%1); esta versión de "
                              "Trenquil lee hasta la %2.")
                          .arg(version.toInt())
                          .arg(designFormatVersion));
    Design design;
    const QJsonObject fields = root.value("campos").toObject();
    for (const Field field : allFields) {
        const QJsonValue text = fields.value(nameOf(designName(field)));
        // A missing field fails here too, since undefined is no string. An empty text passes.
        if (!text.isString())
            return refuse(
                QString("el campo %1 no es un texto.").arg(fromUtf8(facts(field).messageName)));
        design.text(field) = text.toString();
        if (design.text(field).size() > longestFieldText)
            return refuse(QString("el campo %1 pasa de %2 caracteres, lo más que admite un campo.")
                              .arg(fromUtf8(facts(field).messageName),
                                   QLocale().toString(qlonglong(longestFieldText))));
    }
    QString note;
    // Follows the loop over the fields because numbersOfVersion1 judges by their texts.
    if (version.toInt() == 1) {
        NumbersRead numbers = numbersOfVersion1(design, local);
        design.numbers = numbers.format;
        note = numbers.note;
    } else {
        const QJsonObject numbers = root.value("numeros").toObject();
        const QJsonValue decimal = numbers.value("decimal");
        const QJsonValue group = numbers.value("grupos");
        // With equal separators, a text such as "1,234" could be read two ways.
        if (!isSeparator(decimal) || !isSeparator(group) || decimal == group)
            return refuse("no dice con qué separadores escribe sus números.");
        design.numbers = {decimal.toString().toStdString(), group.toString().toStdString()};
    }
    const QJsonObject options = root.value("opciones").toObject();
    for (const Option option : allOptions) {
        const QJsonValue state = options.value(nameOf(designName(option)));
        if (!state.isBool())
            return refuse(QString("la opción «%1» no es verdadera ni falsa.")
                              .arg(nameOf(designName(option))));
        design.isSelected(option) = state.toBool();
    }
    // Within a group at most one button is selected, as in the window.
    for (const OptionGroup group :
         {OptionGroup::InputMode, OptionGroup::AircraftType, OptionGroup::Moments}) {
        // Counts the selected buttons of the group. None selected is accepted, and options outside
        // these three groups are not limited.
        int selected = 0;
        for (const Option option : allOptions)
            selected += facts(option).group == group && design.isSelected(option);
        if (selected > 1)
            return refuse("marca más de una opción del mismo grupo.");
    }
    const QJsonValue ratio = root.value("alargamiento");
    if (!ratio.isNull() && !ratio.isUndefined()) {
        // The value is kept as a double for the tests: a fraction such as 7.5 is refused by the
        // floor comparison even where it lies in range.
        const double r = ratio.toDouble(-1);
        // In range before it is made an int: a cast of 1e61 is undefined.
        if (!ratio.isDouble() || !(r >= lowestAspectRatio && r <= highestAspectRatio) ||
            r != std::floor(r))
            return refuse("el alargamiento no es uno de la lista.");
        design.aspectRatio = int(r);
    }
    const QJsonValue paper = root.value("papel");
    if (!paper.isNull() && !paper.isUndefined()) {
        // paperNamed leaves this empty for a name it does not know, which is the refusal below.
        design.paper = paperNamed(paper.toString());
        if (!design.paper)
            return refuse("el papel " + notAPaper() + ".");
    }
    // Files of before the construction rules have none: the aircraft type's then hold.
    const QJsonValue construction = root.value("construccion");
    if (construction.isObject()) {
        QString problem;
        // Taken from the options just read, so those have to come first. With none of the three
        // selected it stays empty, and defaultsFor is asked without a type.
        std::optional<Option> type;
        for (const Option o :
             {Option::OpcionAcrobatico, Option::OpcionNormal, Option::OpcionVelero})
            if (design.isSelected(o))
                type = o;
        design.construction =
            constructionFrom(construction.toObject(), Construction::defaultsFor(type), problem);
        if (!design.construction)
            return refuse(problem);
    } else if (!construction.isNull() && !construction.isUndefined()) {
        return refuse("la construcción no es un objeto.");
    }
    // Files of before the weight have none: the estimate holds.
    const QJsonValue weight = root.value("peso");
    if (!weight.isNull() && !weight.isUndefined()) {
        // A value that is not a number goes in as NaN, so the same check decides on it and words
        // the refusal.
        QString problem =
            fromUtf8(weight.isDouble() ? weightProblem(weight.toDouble()) : weightProblem(NAN));
        if (!problem.isEmpty()) {
            // It follows a colon in the message. Unlike the byte-wise step in constructionFrom,
            // this also lowers an accented letter.
            problem[0] = problem[0].toLower();
            return refuse(problem);
        }
        design.weight = weight.toDouble();
    }
    return {design, {}, note};
}

// Messages show the file name without its folders. A file that cannot be read is reported in the
// same sentence as one that parseDesign refuses.
DesignRead readDesign(const QString& path, const NumberFormat& local)
{
    const QString name = QFileInfo(path).fileName();
    const FileRead read = readWholeFile(path, largestDesignFile, "un diseño");
    if (!read.bytes)
        return {
            std::nullopt, QString("No se ha podido abrir «%1»: %2").arg(name, read.problem), {}};
    return parseDesign(*read.bytes, name, local);
}

// Hands a design over to the window through callbacks. Texts go out as they are written, so a
// design in another number convention has to pass through designWithNumbers first. Paper,
// construction and weight are not handed over here.
void putDesign(const Design& design, const std::function<void(Field, const QString&)>& setText,
               const std::function<void(Option, bool)>& select, DesignValues& values)
{
    for (const Field field : allFields)
        setText(field, design.text(field));
    for (const Option option : allOptions)
        select(option, design.isSelected(option));
    // Replaced whole and after the callbacks, so nothing of an earlier design, or of what the
    // callbacks changed in it, remains. An aspect ratio of 0 then stands for none chosen.
    values = DesignValues{};
    values.AlargamientoAla = static_cast<std::int16_t>(design.aspectRatio.value_or(0));
}

// A failure is reworded by saveError with the path; another outcome is returned just as
// writeFileSafely gave it.
WriteResult writeDesign(const QString& path, const Design& design, const QString& programVersion)
{
    const WriteResult written = writeFileSafely(path, designBytes(design, programVersion));
    return written.isFailed() ? WriteResult::failed(saveError(path, written.problem())) : written;
}

} // namespace trenquil
