/*
 * Reads the JSON and text sources and writes their records into DBF tables. writeTable creates the
 * table, appends a row per record and passes each value through a RecordReader, which checks it
 * against the field's type and size before it is stored. Texts are normalized, tested against code
 * page 850 and given CR LF line ends on the way. Faults of the sources and of the dbf library both
 * leave as Error, with the source, record and field where they are known.
 */
#include "builder/records.h"

#include "platform/dbf/codepage.h"
#include "platform/dbf/table.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>

namespace builder {

// Keeps the QString for message() besides the UTF-8 copy that what() returns, so no conversion
// back is needed.
Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{ }

QString readUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1: no se puede leer (%2)").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    // Stateless makes a sequence cut off at the end of the file count as an error instead of being
    // held for a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The result goes into a QString, not auto, because the decoder works only when its result is
    // converted; hasError means nothing before that.
    QString text = decode(bytes);
    if (decode.hasError())
        throw Error(QStringLiteral("%1: no está escrito en UTF-8").arg(path));
    // An initial byte order mark marks the encoding and is not text; if left in, it would become
    // part of the memo.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QJsonArray readRecords(const QString& source)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1: no se puede leer (%2)").arg(source, f.errorString()));
    const QByteArray bytes = f.readAll();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError) {
        const int line = static_cast<int>(bytes.left(err.offset).count('\n')) + 1;
        throw Error(
            QStringLiteral("%1, línea %2: JSON no válido (%3)")
                .arg(source)
                .arg(line)
                .arg(err.errorString()));
    }
    // A single object at the top is refused even if it would make a valid record; an empty list is
    // accepted.
    if (!doc.isArray())
        throw Error(QStringLiteral("%1: debe contener una lista de registros entre corchetes").arg(source));
    return doc.array();
}

namespace {

// The system's texts end their lines with CR LF; a source file's last line end
// is not part of the text.
QString crlf(QString text)
{
    // Joins CR LF into LF first so that the final loop sees one kind of line end. It takes off all
    // of them at the end, not just one: "Hola\r\n\r\n" becomes "Hola".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// The phrases complete the message "se esperaba ..." in wrongType, so they carry their article.
QString typeName(dbf::FieldType t)
{
    switch (t) {
    case dbf::FieldType::Character:
        return QStringLiteral("un texto");
    case dbf::FieldType::Numeric:
        return QStringLiteral("un número");
    case dbf::FieldType::Logical:
        return QStringLiteral("true o false");
    case dbf::FieldType::Date:
        return QStringLiteral("una fecha \"dd/mm/aaaa\"");
    case dbf::FieldType::Memo:
        return QStringLiteral("un texto o {\"file\": \"nombre.txt\"}");
    }
    return {};
}

// Converts the values of one record. It holds the source and record number only to say where a
// fault is, so writeTable makes a new one for each record.
class RecordReader {
public:
    RecordReader(const QString& source, int record)
        : source_(source)
        , record_(record)
    { }

    value::Value convert(const dbf::Field& field, const QJsonValue& v) const
    {
        // Noted before any check, so that a fault found further down, even in a memo's file, names
        // this field.
        field_ = field.name;
        switch (field.type) {
        case dbf::FieldType::Character: {
            const QString s = crlf(text(v, field));
            // Measured after crlf, so a line break inside the text takes two of the field's
            // characters. The text has passed the code page check by then, so each character
            // stands for one byte in the table.
            if (s.size() > field.width)
                fail(QStringLiteral("el texto tiene %1 caracteres y el campo admite %2")
                         .arg(s.size())
                         .arg(field.width));
            return s;
        }
        case dbf::FieldType::Memo:
            // An object names a file that holds the text; a plain string is the text itself.
            // Neither has a length limit here.
            if (v.isObject())
                return memoFile(v.toObject(), field);
            return crlf(text(v, field));
        case dbf::FieldType::Numeric: {
            if (!v.isDouble())
                wrongType(field);
            const double n = v.toDouble();
            // A field without decimals refuses 3.5 instead of rounding it.
            if (field.decimals == 0 && n != std::floor(n))
                fail(QStringLiteral("el campo no admite decimales"));
            // str fills the field with asterisks when a number does not fit: 1000 in 3 positions
            // is refused here rather than stored as a lost value.
            if (value::str(n, field.width, field.decimals).contains(QLatin1Char('*')))
                fail(QStringLiteral("%1 no cabe en %2 posiciones con %3 decimales")
                         .arg(v.toDouble())
                         .arg(field.width)
                         .arg(field.decimals));
            return value::Value(n, field.decimals);
        }
        case dbf::FieldType::Logical:
            if (!v.isBool())
                wrongType(field);
            return v.toBool();
        case dbf::FieldType::Date: {
            const QString s = text(v, field);
            // A blank text stands for no date and gives a null QDate; only other texts must parse.
            if (s.trimmed().isEmpty())
                return QDate();
            const QDate d = value::ctod(s);
            if (!d.isValid())
                fail(QStringLiteral("\"%1\" no es una fecha dd/mm/aaaa").arg(s));
            return d;
        }
        }
        return {};
    }

    // Being noreturn, it lets the checks above go on without an else or a return after the call.
    // Before convert has run, field_ is empty and the message stops at the record.
    [[noreturn]] void fail(const QString& fault) const
    {
        QString where = QStringLiteral("%1, registro %2").arg(source_).arg(record_);
        if (!field_.isEmpty())
            where += QStringLiteral(", campo %1").arg(field_);
        throw Error(where + QStringLiteral(": ") + fault);
    }

private:
    [[noreturn]] void wrongType(const dbf::Field& field) const
    {
        fail(QStringLiteral("se esperaba %1").arg(typeName(field.type)));
    }

    QString text(const QJsonValue& v, const dbf::Field& field) const
    {
        if (!v.isString())
            wrongType(field);
        return checked(v.toString());
    }

    QString checked(const QString& raw) const
    {
        // Composes accents first: "e" followed by a combining acute becomes the single "é", which
        // code page 850 has.
        const QString s = raw.normalized(QString::NormalizationForm_C);
        // Converting there and back must give the same text; a difference means that a character
        // would be lost in the table.
        if (dbf::fromCp850(dbf::toCp850(s)) != s)
            fail(QStringLiteral("el texto tiene caracteres que la página de códigos 850 no tiene"));
        return s;
    }

    QString memoFile(const QJsonObject& o, const dbf::Field& field) const
    {
        // Exactly one key is allowed, so a second key beside "file" is refused instead of ignored.
        if (o.size() != 1 || !o.value(QLatin1String("file")).isString())
            wrongType(field);
        const QString name = o.value(QLatin1String("file")).toString();
        // The name is taken relative to the folder of the JSON file, not to the working directory.
        const QString path = QFileInfo(source_).dir().filePath(name);
        if (!QFileInfo(path).isFile())
            fail(QStringLiteral("no existe el archivo %1").arg(path));
        return crlf(checked(readUtf8(path)));
    }

    QString source_;
    int record_;
    // Mutable because convert is const for its callers but has to remember the field for fail.
    mutable QString field_;
};

} // namespace

void writeTable(
    const QString& path, const data::TableDef& def, const QJsonArray& records, const QString& source)
{
    try {
        // The file is created before looking at the records, so an empty list still leaves a table
        // with its structure.
        dbf::Table::create(path, def.layout);
        if (records.isEmpty())
            return;
        std::unique_ptr<dbf::Table> table = dbf::Table::open(path, QStringLiteral("fuente"));
        for (qsizetype i = 0; i < records.size(); ++i) {
            RecordReader reader(source, static_cast<int>(i) + 1);
            if (!records[i].isObject())
                reader.fail(QStringLiteral("cada registro debe ser un objeto entre llaves"));
            const QJsonObject record = records[i].toObject();
            // The row is added first and then filled in place. A later fault leaves a partly
            // written table, which goes away with the work folder when buildInstallation unwinds.
            table->append();
            for (auto it = record.begin(); it != record.end(); ++it) {
                // Keys that start with "#" are skipped, which leaves room for notes in the JSON, a
                // format without comments.
                if (it.key().startsWith(QLatin1Char('#')))
                    continue;
                // Positions count from 1 and 0 means no such field, so position 1 is layout[0]
                // below.
                const int pos = def.fieldPos(it.key());
                if (pos == 0)
                    reader.fail(QStringLiteral("la tabla %1 no tiene el campo %2").arg(def.name, it.key()));
                const dbf::Field& field = def.layout[static_cast<size_t>(pos - 1)];
                table->set(pos, reader.convert(field, it.value()));
            }
        }
    } catch (const dbf::Error& e) {
        // Only the library's errors are translated; those thrown by the reader are already Error
        // and pass through unchanged.
        throw Error(e.message());
    }
}

} // namespace builder
