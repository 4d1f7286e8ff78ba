/*
 * Holds the user's help as one HTML text and shows it in a dialog that does not block the frame.
 * The constructor puts the text into a scrolling browser above a single close button. ShowFor
 * looks for a page among the frame's children and builds one only when there is none, so the
 * object tree itself remembers the page and no pointer is kept here.
 */
#include "app/controls_page.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Only the size at first opening: the user may resize the page, and the browser scrolls whatever
// does not fit.
constexpr QSize PageSize(620, 640);

// The keys, speeds and units are literal text without placeholders, so a change in the code they
// describe has to be repeated here by hand. The depth factor, for instance, gives 1 − 450 / (500 +
// 400) = 0.5 for z = 450 in a room 500 deep. The raw string ends at the first closing parenthesis
// directly followed by a double quote, so the text may not contain that pair.
const char *const PageText = R"(
<h3>Мышь</h3>
<table cellspacing="4">
<tr><td><b>левая кнопка</b> на фигуре</td>
<td>опции этой фигуры: её скорости, вращение, цвет и размер; кнопка «Удалить» убирает её
из комнаты</td></tr>
<tr><td><b>правая кнопка</b> в комнате</td>
<td>добавить фигуру: куб, икосаэдр, звезду, крестовину, пересечение пластин или кристалл</td></tr>
<tr><td>указатель над фигурой</td>
<td>её контур выделен, подсказка называет её скорость, вращение, размер и множитель глубины
f(z) = 1 − z / (глубина комнаты + 400)</td></tr>
</table>

<h3>Клавиши</h3>
<table cellspacing="4">
<tr><td><b>з</b></td>
<td>пауза и продолжение (на любой раскладке та же клавиша, что «з» на русской, а также
Pause). Пауза останавливает все комнаты; закрытие любого диалога пускает их снова</td></tr>
<tr><td><b>.</b> или <b>→</b></td>
<td>на паузе: шаг — все комнаты проходят ровно один такт и остаются на паузе</td></tr>
<tr><td><b>+</b>, <b>−</b></td><td>быстрее и медленнее: 100, 50, 25, 10 или 1 такт в
секунду</td></tr>
<tr><td><b>Tab</b>, <b>Shift+Tab</b></td><td>выделить следующую или предыдущую фигуру комнаты,
в порядке появления; <b>Enter</b> открывает опции выделенной фигуры</td></tr>
<tr><td><b>Ctrl+S</b>, <b>Ctrl+C</b></td><td>сохранить картинку комнаты в файл PNG,
скопировать её</td></tr>
<tr><td><b>Ctrl+F6</b>, <b>Ctrl+Shift+F6</b></td><td>следующая и предыдущая комната</td></tr>
<tr><td><b>Ctrl+F4</b></td><td>закрыть комнату</td></tr>
<tr><td><b>F1</b></td><td>эта страница</td></tr>
<tr><td><b>Alt</b> и подчёркнутая буква</td><td>меню и его пункты</td></tr>
<tr><td><b>Enter</b>, <b>Esc</b></td><td>в диалоге: согласиться, отменить</td></tr>
</table>

<h3>Меню</h3>
<table cellspacing="4">
<tr><td>Файл → <b>Сохранить картинку…</b></td><td>кадр активной комнаты, как он
показан, в файл PNG (Ctrl+S)</td></tr>
<tr><td>Файл → <b>Копировать картинку</b></td><td>тот же кадр в буфер обмена (Ctrl+C)</td></tr>
<tr><td>Файл → <b>Выход</b></td><td>закончить работу (после вопроса)</td></tr>
<tr><td>Сцена → <b>Открыть сцену</b></td><td>новая комната с кристаллом</td></tr>
<tr><td>Сцена → <b>Добавить Фигуру</b></td><td>то же, что правая кнопка</td></tr>
<tr><td>Сцена → <b>Пауза</b></td><td>пауза и продолжение всех комнат; галочка показывает, стоят ли они</td></tr>
<tr><td>Сцена → <b>Шаг</b></td><td>на паузе: один такт всех комнат (клавиши «.» и →)</td></tr>
<tr><td>Сцена → <b>Скорость</b></td><td>тактов в секунду: 100 (обычная), 50, 25, 10, 1
(клавиши + и −); с --show-rate в углу видны заданная и измеренная</td></tr>
<tr><td>Сцена → <b>Начать заново</b></td><td>активная комната снова с тех же фигур на тех же
местах и с теми же скоростями: те же столкновения повторяются</td></tr>
<tr><td>Сцена → <b>Опции</b></td><td>глубина комнаты, прозрачность стекла и яркость</td></tr>
<tr><td>Окна → <b>Каскадом</b></td><td>комнаты одна за другой, со сдвигом на заголовок</td></tr>
<tr><td>Окна → <b>Колонки</b></td><td>комнаты рядом, каждая во всю высоту</td></tr>
<tr><td>Окна → <b>Arrange Icons</b></td><td>свёрнутые комнаты в ряд внизу</td></tr>
<tr><td>Окна → <b>Следующее окно</b>, <b>Предыдущее окно</b>, <b>Закрыть окно</b></td>
<td>то же, что Ctrl+F6, Ctrl+Shift+F6, Ctrl+F4</td></tr>
<tr><td>Окна → <b>Закрыть Все</b></td><td>закрыть все комнаты; программа остаётся</td></tr>
<tr><td>Окна → <b>1, 2, …</b></td><td>открытые комнаты; выбранная выходит вперёд</td></tr>
<tr><td>Справка → <b>Управление…</b></td><td>эта страница (F1)</td></tr>
<tr><td>Справка → <b>О программе…</b>, <b>О Qt</b></td>
<td>название, версия и лицензия программы; версия Qt</td></tr>
</table>
<p>Номер в заголовке комнаты, «(1)», «(2)», …, — порядок, в котором комнаты открыты
с начала работы.</p>

<h3>Числа</h3>
<p>Такт — один шаг движения: все скорости даны на такт, и такты идут так часто, как успевает
компьютер, но не чаще 100 в секунду (или реже, как задано в «Скорость»).</p>
<p><b>Опции сцены</b></p>
<table cellspacing="4">
<tr><td>Глубина сцены</td><td>в десятках единиц комнаты: 50 — это 500 (ширина комнаты 700);
меньшее число становится 20</td></tr>
<tr><td>Прозрачность стекла</td><td>в процентах: сколько черноты в отражениях на полу;
0 — отражения яркие, 100 — их не видно</td></tr>
<tr><td>Яркость</td><td>стен, в процентах</td></tr>
</table>
<p><b>Опции фигуры</b> (окно с её названием)</p>
<table cellspacing="4">
<tr><td>Скорость по X, Y, Z</td><td>в десятых долях единицы комнаты за такт: 10 — одна
единица; направление остаётся прежним, 0 останавливает фигуру вдоль этой оси</td></tr>
<tr><td>Вращение по X, Y, Z</td><td>в градусах за такт</td></tr>
<tr><td>Цвет (Red, Green, Blue)</td><td>красный, зелёный и синий, от 0 до 255</td></tr>
<tr><td>Размер фигуры (10:x)</td><td>в десятых: 10 — без изменений, 5 — вдвое меньше,
20 — вдвое больше (насколько позволяет комната), 0 — удалить фигуру</td></tr>
<tr><td>x=, y=, z=</td><td>центр фигуры в единицах комнаты</td></tr>
</table>
)";

} // namespace

ControlsPage::ControlsPage(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Title());
    auto *text = new QTextBrowser(this);
    text->setHtml(Text());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Replaces Qt's own caption for the standard button, so the word matches the page whatever
    // translation Qt has. The pointer is not null, because Close was asked for just above.
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    // Close has the reject role, so a click emits rejected, not accepted; without this connection
    // the button would do nothing. reject hides the dialog, as Esc does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(PageSize);
}

QString ControlsPage::Title()
{
    return QStringLiteral("Управление");
}

QString ControlsPage::Text()
{
    // PageText is a plain char array, so its UTF-8 is decoded explicitly; each call builds a new
    // string.
    return QString::fromUtf8(PageText);
}

ControlsPage &ControlsPage::ShowFor(QWidget &frame)
{
    // An empty name matches any name, so the search goes by type alone; direct children only, so a
    // page belonging to some widget inside the frame is not taken.
    auto *page = frame.findChild<ControlsPage *>(QString(), Qt::FindDirectChildrenOnly);
    if (page == nullptr)
        page = new ControlsPage(&frame); // the frame owns it; closing only hides it
    // show returns at once, unlike exec, and changes nothing for a page already open. That page
    // may lie behind other windows, hence the raise and the request for keyboard focus.
    page->show();
    page->raise();
    page->activateWindow();
    return *page;
}
