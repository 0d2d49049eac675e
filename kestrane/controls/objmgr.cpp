/*
 * Copies property values between live Qt objects and the settings, one item line at a time.
 * itemTarget resolves a line to an object, a reader and writer for the property, and a settings
 * section. LoadProperties and SaveProperties use that result at once and then drop it, so objects
 * are looked up afresh on each call. A line that cannot be resolved is skipped and the rest still
 * run.
 */
#include "controls/objmgr.h"

#include "app/settings.h"
#include "controls/objmgritem.h"

#include <QColor>
#include <QCursor>
#include <QMetaProperty>
#include <QWidget>

#include <functional>

namespace {

// One property reachable by name: its kind and how to read and write it.
struct PropertyAccess
{
    PropertyKind kind = PropertyKind::Unsupported;
    // Both functions hold a plain pointer to the target object, so they must not be kept beyond
    // its life.
    std::function<QVariant()> read;
    std::function<void(const QVariant &)> write;
};

// The colour as the platform's number: red + 256 green + 65536 blue.
int ColorNumber(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The inverse of ColorNumber. The lowest byte is red, so 0x000080 gives QColor(128, 0, 0).
QColor ColorOfNumber(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

// A window's own placement. A top-level widget has no client edge of its
// own, so the outer and inner sizes are one: the frame is unknown until the
// window is first shown, and counting it would make the window grow on every
// round trip.
std::optional<PropertyAccess> PlacementAccess(QWidget *widget, const QString &name)
{
    using Getter = std::function<int()>;
    using Setter = std::function<void(int)>;
    Getter get;
    Setter set;
    if (name == QLatin1String("Left")) {
        get = [widget] { return widget->x(); };
        // A move needs both coordinates, so the current y is passed along and only the named side
        // changes. QWidget's x, y and move all count a window's frame, which makes the stored
        // position fit when applied again.
        set = [widget](int v) { widget->move(v, widget->y()); };
    } else if (name == QLatin1String("Top")) {
        get = [widget] { return widget->y(); };
        set = [widget](int v) { widget->move(widget->x(), v); };
    } else if (name == QLatin1String("Width") || name == QLatin1String("ClientWidth")) {
        get = [widget] { return widget->width(); };
        set = [widget](int v) { widget->resize(v, widget->height()); };
    } else if (name == QLatin1String("Height") || name == QLatin1String("ClientHeight")) {
        get = [widget] { return widget->height(); };
        set = [widget](int v) { widget->resize(widget->width(), v); };
    } else {
        return std::nullopt;
    }
    // Wraps the plain int functions in QVariant ones, so that placement looks the same to callers
    // as a Qt property.
    return PropertyAccess{PropertyKind::Integer, [get] { return QVariant(get()); },
                          [set](const QVariant &v) { set(v.toInt()); }};
}

PropertyKind KindOf(const QMetaProperty &property)
{
    // Must come before the type switch: enumerations and flags are turned away whatever their
    // underlying type.
    if (property.isEnumType())
        return PropertyKind::Unsupported;
    switch (property.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return PropertyKind::Integer;
    case QMetaType::QColor:
        return PropertyKind::Color;
    case QMetaType::QCursor:
        return PropertyKind::Cursor;
    case QMetaType::QChar:
        return PropertyKind::Char;
    case QMetaType::QString:
        return PropertyKind::String;
    // Takes in bool and floating-point properties too, so these are neither loaded nor saved with
    // a value.
    default:
        return PropertyKind::Unsupported;
    }
}

std::optional<PropertyAccess> MetaPropertyAccess(QObject *object, const QString &name)
{
    // Kept in a variable because constData points into it. The lookup covers inherited properties
    // but not dynamic ones, which are not part of the meta-object.
    const QByteArray key = name.toLatin1();
    const int index = object->metaObject()->indexOfProperty(key.constData());
    if (index < 0)
        return std::nullopt;
    const QMetaProperty property = object->metaObject()->property(index);
    const PropertyKind kind = KindOf(property);
    PropertyAccess access{kind, {}, {}};
    switch (kind) {
    case PropertyKind::Color:
        access.read = [=] { return QVariant(ColorNumber(property.read(object).value<QColor>())); };
        access.write = [=](const QVariant &v) { property.write(object, ColorOfNumber(v.toInt())); };
        break;
    case PropertyKind::Cursor:
        // Only the shape number is passed on, as this is what the cursor texts stand for.
        access.read = [=] { return QVariant(int(property.read(object).value<QCursor>().shape())); };
        access.write = [=](const QVariant &v) {
            property.write(object, QCursor(Qt::CursorShape(v.toInt())));
        };
        break;
    default:
        access.read = [=] { return property.read(object); };
        access.write = [=](const QVariant &v) {
            // A copy is needed because convert changes the variant in place. It turns, say, the
            // qlonglong of a parsed number into the property's own type; if that fails, nothing is
            // written.
            QVariant value = v;
            if (value.convert(property.metaType()))
                property.write(object, value);
        };
        break;
    }
    return access;
}

// Placement names go first, so on a widget they win over a Qt property of the same name. Objects
// that are not widgets have only their Qt properties.
std::optional<PropertyAccess> AccessOf(QObject *target, const QString &name)
{
    if (auto *widget = qobject_cast<QWidget *>(target)) {
        if (auto placement = PlacementAccess(widget, name))
            return placement;
    }
    return MetaPropertyAccess(target, name);
}

// Guards the cast to Qt::CursorShape: the text "99" parses as a number but is no shape. Bitmap and
// custom cursors lie above Qt::LastCursor and are refused as well.
bool IsCursorShape(const QVariant &value)
{
    const int shape = value.toInt();
    return shape >= 0 && shape <= Qt::LastCursor;
}

// The property a line names, on the form or one of its children; nothing
// when the line is incomplete or names what the form does not have.
struct ItemTarget
{
    ObjMgrItem item;
    PropertyAccess access;
    // Empty when the key lies outside the program's key. The item then still loads its default but
    // is not saved.
    std::optional<QString> section;
};

std::optional<ItemTarget> itemTarget(QWidget *form, const QString &line)
{
    if (!HasItemFields(line))
        return std::nullopt;
    const ObjMgrItem item = ObjMgrItem::fromLine(line);
    // The form is compared first because findChild searches only its descendants, at any depth. An
    // empty component means the form if that has no name either, and otherwise nothing, so
    // findChild is never asked for an empty name.
    QObject *target = item.component == form->objectName() ? form
                      : item.component.isEmpty()           ? nullptr
                                                 : form->findChild<QObject *>(item.component);
    if (!target)
        return std::nullopt;
    auto access = AccessOf(target, item.property);
    if (!access)
        return std::nullopt;
    return ItemTarget{item, *access, SettingsSectionOfKey(item.regKey)};
}

} // namespace

TObjMgr::TObjMgr(QWidget *form) : QObject(form), m_form(form) {}

void TObjMgr::LoadProperties()
{
    IniSettings settings;
    // Items are applied in list order, so the last of several items for one property wins.
    for (const QString &line : std::as_const(m_items)) {
        const auto target = itemTarget(m_form, line);
        if (!target || target->access.kind == PropertyKind::Unsupported)
            continue;
        const ObjMgrItem &item = target->item;
        const auto &section = target->section;
        // The default is used if the section, the value name or the stored value is missing. A
        // stored empty text still counts as stored and does not bring the default back.
        const bool stored =
            section && !item.valueName.isEmpty() && settings.ValueExists(*section, item.valueName);
        const QString text =
            stored ? settings.ReadString(*section, item.valueName, QString()) : item.defaultText;
        // An empty text fits a String property and clears it, but for an Integer it is refused and
        // the property stays unchanged.
        const auto value = PropertyValueFromText(target->access.kind, text);
        if (!value)
            continue;
        // PropertyValueFromText lets any int through for a cursor, so the range is checked here
        // before the write.
        if (target->access.kind == PropertyKind::Cursor && !IsCursorShape(*value))
            continue;
        target->access.write(*value);
    }
}

void TObjMgr::SaveProperties()
{
    IniSettings settings;
    for (const QString &line : std::as_const(m_items)) {
        const auto target = itemTarget(m_form, line);
        // Without a section or a value name there is no place to write to, so such an item can
        // only supply a default on loading.
        if (!target || !target->section || target->item.valueName.isEmpty())
            continue;
        const PropertyAccess &access = target->access;
        // The reader is not called for an unsupported kind, yet the value is still written, as an
        // empty text.
        const QString text = access.kind == PropertyKind::Unsupported
                                 ? QString()
                                 : PropertyValueToText(access.kind, access.read());
        settings.WriteString(*target->section, target->item.valueName, text);
    }
}
