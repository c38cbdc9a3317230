// The stored form of the models is Qt's binary JSON, which Qt 5.15 marks as
// deprecated; only this file may use it.
#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050E00

#include "CModelBase.h"

#include <QDebug>
#include <QJsonDocument>

#include <typeindex>
#include <unordered_map>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

QDataStream& operator<<(QDataStream& stream, const CModelBase& model)
{
    QJsonObject json;
    model.ToJson(json);
    stream << QJsonDocument(json).toBinaryData();
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CModelBase& model)
{
    QByteArray bytes;
    stream >> bytes;
    // Validated: a stored stream is outside input, and a broken one must
    // leave the model as it is.
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    if (!document.isObject()) {
        qWarning() << "dropped a broken stored" << model.GetStringType();
        return stream;
    }
    QJsonObject json = document.object();
    model.FromJson(json);
    return stream;
}

namespace {
// The sections of a class's form. Building a control's whole form to learn
// them was a third of reading a stored filter: they are built once a class.
const QStringList& FormSections(const CModelBase& model)
{
    thread_local std::unordered_map<std::type_index, QStringList> s_sections;
    const std::type_index type(typeid(model));
    auto it = s_sections.find(type);
    if (it == s_sections.end()) {
        QJsonObject shape;
        model.ToJson(shape);
        it = s_sections.emplace(type, shape.keys()).first;
    }
    return it->second;
}
} // namespace

namespace {
// A sound state for the class, or none, as the bytes alone decide.
bool ParseModelJson(const QByteArray& bytes, const CModelBase& model, QJsonObject& json)
{
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    if (!document.isObject())
        return false;
    // Another control's state has other sections: the model's own form
    // names the ones it must hold, and only those.
    const QJsonObject read = document.object();
    if (read.keys() != FormSections(model))
        return false;
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (!it.value().isObject())
            return false;
    }
    json = read;
    return true;
}

struct SParsedForm
{
    QJsonObject json;
    bool sound = false;
};
} // namespace

bool ReadModelJson(QDataStream& stream, const CModelBase& model, QJsonObject& json)
{
    QByteArray bytes;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    // A stored filter holds dozens of controls, most of a few classes in the
    // same state, and the settings bring the same forms again: checking and
    // converting binary JSON was most of a filter's load. The answer depends
    // on the class and the bytes alone, so it is kept for both (a bounded
    // number of forms a class).
    constexpr int MaxKeptForms = 256;
    thread_local std::unordered_map<std::type_index, QHash<QByteArray, SParsedForm>> s_parsed;
    QHash<QByteArray, SParsedForm>& parsed = s_parsed[std::type_index(typeid(model))];
    auto it = parsed.constFind(bytes);
    if (it == parsed.constEnd()) {
        if (parsed.size() >= MaxKeptForms)
            parsed.clear();
        SParsedForm form;
        form.sound = ParseModelJson(bytes, model, form.json);
        it = parsed.insert(bytes, form);
    }
    if (!it->sound)
        return false;
    json = it->json;
    return true;
}

QT_WARNING_POP
