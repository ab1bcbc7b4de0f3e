/*
 * Holds the German title and three paragraphs and hands them out as Qt strings. The paragraphs are
 * stored as literals with a visible marker at the hyphenation points; ParagraphTexts decodes them
 * and puts SoftHyphen in the markers' place. Nothing is cached there, so a call builds its strings
 * anew.
 */
#include "info_picture/info_picture_text.hpp"

#include "info_picture/info_picture_justify.hpp"

namespace keilfeld::info_picture {

namespace {

// Written with '|' where a word may be hyphenated, which reads better here than invisible
// soft hyphens; U+00A0 keeps a number together with its unit.
constexpr std::array<const char*, 3> MarkedParagraphs{
    "Im Jah|re 1956 über|tru|gen die bei|den Phy|si|ker Mor|valdt und Tes|ker das aus der "
    "Wel|len|op|tik be|kann|te In|ter|fe|renz|ex|pe|ri|ment mit ei|nem glä|ser|nen Keil|feld "
    "auf be|weg|te Elek|tro|nen, um die Wel|len|ei|gen|schaf|ten die|ser Teil|chen "
    "nach|zu|wei|sen. An|statt durch Glas wur|den die Elek|tro|nen da|bei durch "
    "elek|tri|sche Fel|der ab|ge|lenkt. Die|ses elek|tro|sta|ti|sche Keil|feld aus Draht und "
    "Me|tall|ba|cken brach|te "
    "zwei ko|hä|ren|te Elek|tro|nen|strah|len zur Über|la|ge|rung, oh|ne dass die "
    "Strah|len da|bei Ma|te|rie durch|drin|gen muss|ten.",

    "Das Pro|gramm si|mu|liert, wie das Keil|feld die Wel|len|fron|ten der "
    "Ma|te|rie|wel|len ab|lenkt, de|ren bei|de Hälf|ten sich un|ter|halb des Drah|tes "
    "kreu|zen und über|la|gern. Auf dem Be|ob|ach|tungs|schirm ent|ste|hen durch "
    "In|ter|fe|renz Be|rei|che ma|xi|ma|ler und mi|ni|ma|ler In|ten|si|tät.",

    "An|mer|kung: Die brem|sen|de Wir|kung des po|si|tiv ge|la|de|nen Drah|tes führt bei "
    "der Aus|brei|tung der Wel|len zu ei|ner Ver|kür|zung der Wel|len|län|ge. Die|ser "
    "Ef|fekt ist in der Si|mu|la|ti|on deut|lich zu er|ken|nen, spiel|te im wirk|li|chen "
    "Ex|pe|ri|ment aber kei|ne Rol|le, weil die Ab|lenk|span|nung von we|ni|gen Volt "
    "ge|gen|über der Be|schleu|ni|gungs|span|nung von 20\u00a0000\u00a0V äu|ßerst ge|ring war.",
};

}  // namespace

// The title skips the marker replacement, so a '|' written here would show up as such.
QString TitleText() { return QStringLiteral("Das elektronenoptische Keilfeld nach Morvaldt und Tesker"); }

std::array<QString, 3> ParagraphTexts()
{
    std::array<QString, 3> texts;
    // The literals must reach the program as UTF-8, or umlauts and no-break spaces decode wrongly.
    // Every '|' is replaced, so the wording can't contain a real one: "Jah|re" becomes "Jah", a
    // soft hyphen and "re".
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString::fromUtf8(MarkedParagraphs[i]).replace(QLatin1Char('|'), SoftHyphen);
    return texts;
}

}  // namespace keilfeld::info_picture
