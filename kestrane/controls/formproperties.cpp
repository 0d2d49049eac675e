#include "controls/formproperties.h"

#include "base/settings.h"
#include "controls/formpropertyitem.h"
#include "screenfit.h"

#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QWidget>

#include <functional>

namespace {

// One property reachable by name: its kind and how to read and write it.
struct PropertyAccess
{
    // The functions hold a plain pointer to the object, so an access must not be used after its
    // object is gone. For an unsupported kind, callers have to check kind before using them.
    PropertyKind kind = PropertyKind::Unsupported;
    std::function<QVariant()> read;
    std::function<void(const QVariant &)> write;
};

// The colour as the platform's number: red + 256 green + 65536 blue.
int ColorNumber(const QColor &color)
{
    // Alpha is dropped. Red 255, green 128, blue 0 give 255 + 128 * 256 = 33023, which
    // ColorOfNumber splits back into the same three parts.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The palette colour that stands in for a system colour of the given index.
QColor SystemColorOf(int index, const QPalette &palette)
{
    struct Role
    {
        int index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // Holds palette roles and not colours, so that each lookup follows the palette it is given.
    static const Role Roles[] = {
        {0, QPalette::Active, QPalette::Button},           // scroll bar
        {1, QPalette::Active, QPalette::Dark},             // desktop
        {2, QPalette::Active, QPalette::Highlight},        // active caption
        {3, QPalette::Inactive, QPalette::Mid},            // inactive caption
        {4, QPalette::Active, QPalette::Window},           // menu
        {5, QPalette::Active, QPalette::Base},             // window
        {6, QPalette::Active, QPalette::Shadow},           // window frame
        {7, QPalette::Active, QPalette::WindowText},       // menu text
        {8, QPalette::Active, QPalette::Text},             // window text
        {9, QPalette::Active, QPalette::HighlightedText},  // caption text
        {10, QPalette::Active, QPalette::Window},          // active border
        {11, QPalette::Inactive, QPalette::Window},        // inactive border
        {12, QPalette::Active, QPalette::Dark},            // application work space
        {13, QPalette::Active, QPalette::Highlight},       // highlight
        {14, QPalette::Active, QPalette::HighlightedText}, // highlighted text
        {15, QPalette::Active, QPalette::Button},          // button face
        {16, QPalette::Active, QPalette::Dark},            // button shadow
        {17, QPalette::Disabled, QPalette::Text},          // grey text
        {18, QPalette::Active, QPalette::ButtonText},      // button text
        {19, QPalette::Inactive, QPalette::Text},          // inactive caption text
        {20, QPalette::Active, QPalette::Light},           // button highlight
        {21, QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
        {22, QPalette::Active, QPalette::Midlight},        // 3-D light
        {23, QPalette::Active, QPalette::ToolTipText},     // tool tip text
        {24, QPalette::Active, QPalette::ToolTipBase},     // tool tip background
        {26, QPalette::Active, QPalette::Link},            // hot light
        {27, QPalette::Active, QPalette::Highlight},       // active caption gradient
        {28, QPalette::Inactive, QPalette::Mid},           // inactive caption gradient
        {29, QPalette::Active, QPalette::Highlight},       // menu highlight
        {30, QPalette::Active, QPalette::Window},          // menu bar
    };
    for (const Role &entry : Roles) {
        if (entry.index == index)
            return palette.color(entry.group, entry.role);
    }
    // An index without an entry, such as 25, gets the window background.
    return palette.color(QPalette::Active, QPalette::Window);
}

// A system colour takes its colour from the palette of the object's window.
QColor ColorOfNumber(int number, const QPalette &palette)
{
    // Must be tested first: read as red, green and blue, a system colour's number would give an
    // unrelated colour.
    if (const auto index = SystemColorIndex(number))
        return SystemColorOf(*index, palette);
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

// An object that is not a widget has no palette of its own here, so the application's is used.
QPalette PaletteOf(QObject *object)
{
    if (auto *widget = qobject_cast<QWidget *>(object))
        return widget->palette();
    return QGuiApplication::palette();
}

// The outer (frame) size of a window. The frame that the window manager
// puts around it is known only once the window is shown: until then the
// inner size stands for the outer size, and the frame is taken off it as
// soon as it is known.
class OuterSize : public QObject
{
public:
    // Gives each window one helper, found again by its object name, so that Width and Height share
    // the pending flags. The window owns it as a child. The cast relies on no other direct child
    // bearing that name, and the search stays out of deeper levels so that a nested widget's
    // helper is not taken.
    static OuterSize &of(QWidget *window)
    {
        QObject *size = window->findChild<QObject *>(Name, Qt::FindDirectChildrenOnly);
        return size ? *static_cast<OuterSize *>(size) : *new OuterSize(window);
    }

    QSize size() const { return m_window->frameGeometry().size(); }
    void setWidth(int width)
    {
        // With a known frame the inner size is right at once. Otherwise the flag leaves the
        // correction to eventFilter: a Height of 400 set before showing makes the inner height
        // 400, and a frame 30 high later brings it to 370.
        m_window->resize(width - frame().width(), m_window->height());
        m_frameOffWidth = !frameKnown();
    }
    void setHeight(int height)
    {
        m_window->resize(m_window->width(), height - frame().height());
        m_frameOffHeight = !frameKnown();
    }

protected:
    // Takes the frame off once, at the first of these events that finds it known, and only in the
    // directions that are pending; a width set as ClientWidth is left alone. It returns false so
    // that the window still gets its event.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((m_frameOffWidth || m_frameOffHeight) && frameKnown() &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
            const QSize off = frame();
            const QSize inner(m_window->width() - (m_frameOffWidth ? off.width() : 0),
                              m_window->height() - (m_frameOffHeight ? off.height() : 0));
            // Cleared before the resize, because resizing sends a Resize event back through this
            // filter and the frame would be taken off a second time.
            m_frameOffWidth = m_frameOffHeight = false;
            m_window->resize(inner);
        }
        return false;
    }

private:
    static inline const QString Name = QStringLiteral("objMgrOuterSize");

    explicit OuterSize(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(Name);
        window->installEventFilter(this);
    }

    // A difference of zero in both directions counts as not yet known. A window that has no frame
    // therefore keeps its flags, but nothing is taken off it.
    bool frameKnown() const
    {
        return m_window->testAttribute(Qt::WA_WState_Visible) && !frame().isNull();
    }
    QSize frame() const { return m_window->frameGeometry().size() - m_window->size(); }

    QWidget *m_window;
    bool m_frameOffWidth = false;
    bool m_frameOffHeight = false;
};

// A window's own placement: Left and Top place its frame, Width and Height
// are its outer size, ClientWidth and ClientHeight its inner size.
std::optional<PropertyAccess> PlacementAccess(QWidget *widget, const QString &name)
{
    using Getter = std::function<int()>;
    using Setter = std::function<void(int)>;
    // Each setter changes one coordinate or size and passes the present value for the other, so
    // Left and Top, or Height and ClientWidth, can be loaded in either order.
    Getter get;
    Setter set;
    if (name == QLatin1String("Left")) {
        get = [widget] { return widget->x(); };
        set = [widget](int v) { widget->move(v, widget->y()); };
    } else if (name == QLatin1String("Top")) {
        get = [widget] { return widget->y(); };
        set = [widget](int v) { widget->move(widget->x(), v); };
    } else if (name == QLatin1String("Width")) {
        get = [widget] { return OuterSize::of(widget).size().width(); };
        set = [widget](int v) { OuterSize::of(widget).setWidth(v); };
    } else if (name == QLatin1String("Height")) {
        get = [widget] { return OuterSize::of(widget).size().height(); };
        set = [widget](int v) { OuterSize::of(widget).setHeight(v); };
    } else if (name == QLatin1String("ClientWidth")) {
        get = [widget] { return widget->width(); };
        set = [widget](int v) { widget->resize(v, widget->height()); };
    } else if (name == QLatin1String("ClientHeight")) {
        get = [widget] { return widget->height(); };
        set = [widget](int v) { widget->resize(widget->width(), v); };
    } else {
        // Not a placement name, so AccessOf goes on to the meta properties. The comparison is
        // case-sensitive: "left" ends here.
        return std::nullopt;
    }
    return PropertyAccess{PropertyKind::Integer, [get] { return QVariant(get()); },
                          [set](const QVariant &v) { set(v.toInt()); }};
}

// Decides which properties can be stored at all. Enums and flags are turned away first, and types
// not listed, bool among them, are unsupported: of AnalogClock's properties, ThickHour is an
// Integer and HourArrowColor a Color, but Shadow3d is not handled.
PropertyKind KindOf(const QMetaProperty &property)
{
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
    default:
        return PropertyKind::Unsupported;
    }
}

// Finds declared properties, inherited ones included; dynamic properties set by name at run time
// are not seen. The lambdas copy the QMetaProperty and the object pointer, so they stay usable
// after this function returns.
std::optional<PropertyAccess> MetaPropertyAccess(QObject *object, const QString &name)
{
    const QByteArray key = name.toLatin1();
    const int index = object->metaObject()->indexOfProperty(key.constData());
    if (index < 0)
        return std::nullopt;
    const QMetaProperty property = object->metaObject()->property(index);
    const PropertyKind kind = KindOf(property);
    PropertyAccess access{kind, {}, {}};
    switch (kind) {
    case PropertyKind::Color:
        // Colours and cursors travel as integers, since the text conversion works on numbers for
        // them: the colour number, and the cursor's shape.
        access.read = [=] { return QVariant(ColorNumber(property.read(object).value<QColor>())); };
        access.write = [=](const QVariant &v) {
            property.write(object, ColorOfNumber(v.toInt(), PaletteOf(object)));
        };
        break;
    case PropertyKind::Cursor:
        access.read = [=] { return QVariant(int(property.read(object).value<QCursor>().shape())); };
        access.write = [=](const QVariant &v) {
            property.write(object, QCursor(Qt::CursorShape(v.toInt())));
        };
        break;
    default:
        access.read = [=] { return property.read(object); };
        access.write = [=](const QVariant &v) {
            QVariant value = v;
            // The parsed value may have another type than the property, such as int for a quint16,
            // so it is converted first. If that fails, the property keeps its value.
            if (value.convert(property.metaType()))
                property.write(object, value);
        };
        break;
    }
    return access;
}

std::optional<PropertyAccess> AccessOf(QObject *target, const QString &name)
{
    if (auto *widget = qobject_cast<QWidget *>(target)) {
        // Placement names win over a declared property of the same name, because Left or Width has
        // to act on the geometry.
        if (auto placement = PlacementAccess(widget, name))
            return placement;
    }
    return MetaPropertyAccess(target, name);
}

// Qt::LastCursor is the last built-in shape. Bitmap and custom cursors have higher numbers and
// cannot be rebuilt from a number alone.
bool IsCursorShape(const QVariant &value)
{
    const int shape = value.toInt();
    return shape >= 0 && shape <= Qt::LastCursor;
}

// The property a line names, on the form or one of its children; nothing
// when the line is incomplete or names what the form does not have.
struct ItemTarget
{
    FormPropertyItem item;
    PropertyAccess access;
    // Empty when the key gives no settings section: loading then uses the default text, and saving
    // skips the line.
    std::optional<QString> section;
};

std::optional<ItemTarget> itemTarget(QWidget *form, const QString &line)
{
    if (!HasItemFields(line))
        return std::nullopt;
    const FormPropertyItem item = FormPropertyItem::fromLine(line);
    // The form itself is tried first, since findChild looks only below it. An empty component is
    // stopped here and does not start a search without a name.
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

// Being a child of the form, the object is deleted along with it, and m_form stays valid as long
// as it is needed.
FormProperties::FormProperties(QWidget *form) : QObject(form), m_form(form) {}

void FormProperties::loadProperties()
{
    IniSettings settings;
    bool placed = false;
    for (const QString &line : std::as_const(m_items)) {
        const auto target = itemTarget(m_form, line);
        if (!target || target->access.kind == PropertyKind::Unsupported)
            continue;
        const FormPropertyItem &item = target->item;
        const auto &section = target->section;
        const bool stored =
            section && !item.valueName.isEmpty() && settings.valueExists(*section, item.valueName);
        const QString text =
            stored ? settings.readString(*section, item.valueName, QString()) : item.defaultText;
        const auto value = PropertyValueFromText(target->access.kind, text);
        if (!value)
            continue;
        if (target->access.kind == PropertyKind::Cursor && !IsCursorShape(*value))
            continue;
        target->access.write(*value);
        placed = placed ||
                 (item.component == m_form->objectName() && PlacementAccess(m_form, item.property));
    }
    // A placement stored on another screen, or at another scale, still
    // shows the whole window.
    if (placed && m_form->isWindow())
        fitOntoScreen(m_form);
}

void FormProperties::saveProperties()
{
    IniSettings settings;
    for (const QString &line : std::as_const(m_items)) {
        const auto target = itemTarget(m_form, line);
        if (!target || !target->section || target->item.valueName.isEmpty())
            continue;
        const PropertyAccess &access = target->access;
        const QString text = access.kind == PropertyKind::Unsupported
                                 ? QString()
                                 : PropertyValueToText(access.kind, access.read());
        settings.writeString(*target->section, target->item.valueName, text);
    }
}
