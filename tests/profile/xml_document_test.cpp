/*
 * Tests a cursor-based XML editor: SetDocumentText parses wide text into an index of elements,
 * records problems both as entries in a text log (get_result) and as a capped list of ParseProblem
 * records, and returns false when anything was wrong. FindElement, EnterElement and LeaveElement
 * move a cursor among siblings and into or out of children, and a failed move leaves the cursor
 * where it was. AppendElement and SetAttribute edit the text in place and patch the index rather
 * than parsing again. index_matches_reparse checks each edit by comparing the patched index with
 * one built from a fresh parse of the edited text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/encoding/unicode_codecs.h"
#include "profile/xml_document.h"
#include "profile/xml_escape.h"
#include "xml_test_support.h"

namespace zd30::profile {
namespace {

using test::index_matches_reparse;

// The declaration ends in CRLF, the line break the document writes around elements it adds.
constexpr const wchar_t* kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// An attribute read and the value it should give.
struct AttributeRead {
    // The attribute name to look up.
    const wchar_t* name;
    // The value GetAttribute should give; empty for an attribute that is absent.
    const wchar_t* value;
};

// Searches the result log for one entry as a substring, so a test can check an entry without
// depending on the others logged around it.
bool log_has(const XmlDocument& doc, const std::wstring& entry) {
    return doc.get_result().find(entry) != std::wstring::npos;
}

// A declaration with no element fails the parse and logs no_root_element, and there is nothing for
// the cursor to find.
TEST(XmlDocumentBuild, DeclarationAloneHasNoRootElement) {
    XmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(kDeclaration));
    EXPECT_EQ(doc.get_result(), L"<no_root_element/>");
    EXPECT_FALSE(doc.FindElement());
}

TEST(XmlDocumentBuild, AppendsAtTopLevelThenOpensShortFormParent) {
    XmlDocument doc;
    doc.SetDocumentText(kDeclaration);
    // With no root, the element is appended at top level after the declaration, followed by CRLF.
    ASSERT_TRUE(doc.AppendElement(L"root"));
    EXPECT_EQ(test::wide_text(doc), std::wstring(kDeclaration) + L"<root/>\r\n");
    // Entering the short-form <root/> and appending into it rewrites it as a start tag and an end
    // tag, with CRLF around the child.
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.AppendElement(L"child"));
    EXPECT_EQ(test::wide_text(doc),
              std::wstring(kDeclaration) + L"<root>\r\n<child/>\r\n</root>\r\n");
    // The cursor is on the child just appended, so "second" goes after it.
    ASSERT_TRUE(doc.AppendElement(L"second"));
    EXPECT_EQ(test::wide_text(doc),
              std::wstring(kDeclaration) + L"<root>\r\n<child/>\r\n<second/>\r\n</root>\r\n");
    std::string why;
    // Compares the index the edits patched with one made by parsing the edited text afresh, and
    // puts the first difference in why.
    EXPECT_TRUE(index_matches_reparse(doc, why)) << why;
}

// The new element goes right after the current element "a" and before "c". The text of the
// following siblings moves, and the cursor must still find them at their new places.
TEST(XmlDocumentBuild, AppendGoesAfterCurrentAndBeforeFollowingSiblings) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r>\r\n<a/>\r\n<c><d/></c>\r\n</r>\r\n<tail/>");
    ASSERT_TRUE(doc.FindElement(L"r"));
    doc.EnterElement();
    ASSERT_TRUE(doc.FindElement(L"a"));
    ASSERT_TRUE(doc.AppendElement(L"b"));
    // Applies to "b": AppendElement leaves the cursor on the element it added.
    ASSERT_TRUE(doc.SetAttribute(L"k", L"v"));
    EXPECT_EQ(test::wide_text(doc),
              L"<r>\r\n<a/>\r\n<b k=\"v\"/>\r\n<c><d/></c>\r\n</r>\r\n<tail/>");
    std::string why;
    EXPECT_TRUE(index_matches_reparse(doc, why)) << why;
    // The cursor still walks the moved siblings.
    ASSERT_TRUE(doc.FindElement(L"c"));
    doc.EnterElement();
    EXPECT_TRUE(doc.FindElement(L"d"));
}

// An element written with an end tag but no content gets the child between its tags, with CRLF on
// each side.
TEST(XmlDocumentBuild, EmptyElementWithEndTagGetsLineBreaksAroundChild) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r></r>");
    doc.FindElement(L"r");
    doc.EnterElement();
    doc.AppendElement(L"x");
    EXPECT_EQ(test::wide_text(doc), L"<r>\r\n<x/>\r\n</r>");
    std::string why;
    EXPECT_TRUE(index_matches_reparse(doc, why)) << why;
}

// An empty name, a space or '>' in the name is refused, and the text stays exactly as it was.
TEST(XmlDocumentBuild, AppendRejectsNamesThatWouldBreakTheMarkup) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    EXPECT_FALSE(doc.AppendElement(L""));
    EXPECT_FALSE(doc.AppendElement(L"a b"));
    EXPECT_FALSE(doc.AppendElement(L"a>"));
    EXPECT_EQ(test::wide_text(doc), L"<r/>");
}

// An attribute name holding '=' or a quotation mark is refused, and the text stays unchanged.
TEST(XmlDocumentAttributes, SetRejectsNamesThatWouldBreakTheMarkup) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    doc.FindElement(L"r");
    EXPECT_FALSE(doc.SetAttribute(L"a=b", L"1"));
    EXPECT_FALSE(doc.SetAttribute(L"a\"", L"1"));
    EXPECT_EQ(test::wide_text(doc), L"<r/>");
}

// Setting an existing attribute replaces its value where it stands and rewrites single quotes as
// double quotes. A new attribute goes after the last one. An absent attribute reads as empty, the
// same as an empty value.
TEST(XmlDocumentAttributes, SetTwiceReplacesInPlaceAndRequotes) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r a='1' b=\"2\">\r\n<c/>\r\n</r>");
    ASSERT_TRUE(doc.FindElement(L"r"));
    ASSERT_TRUE(doc.SetAttribute(L"a", L"one"));
    ASSERT_TRUE(doc.SetAttribute(L"b", L"two"));
    ASSERT_TRUE(doc.SetAttribute(L"a", L"uno"));
    ASSERT_TRUE(doc.SetAttribute(L"z", L"last"));
    EXPECT_EQ(test::wide_text(doc), L"<r a=\"uno\" b=\"two\" z=\"last\">\r\n<c/>\r\n</r>");
    EXPECT_EQ(doc.GetAttribute(L"a"), L"uno");
    EXPECT_EQ(doc.GetAttribute(L"missing"), L"");
    std::string why;
    EXPECT_TRUE(index_matches_reparse(doc, why)) << why;
}

// The new attribute goes right after the last attribute, so the white space and the short-form end
// stay where they were.
TEST(XmlDocumentAttributes, NewAttributeGoesBeforeWhiteSpaceAndShortFormEnd) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r x=\"1\"  />");
    doc.FindElement();
    doc.SetAttribute(L"y", L"2");
    EXPECT_EQ(test::wide_text(doc), L"<r x=\"1\" y=\"2\"  />");
}

// An attribute written without a value gets ="on" added in its place.
TEST(XmlDocumentAttributes, BareAttributeGetsItsValue) {
    XmlDocument bare;
    bare.SetDocumentText(L"<r flag/>");
    bare.FindElement();
    bare.SetAttribute(L"flag", L"on");
    EXPECT_EQ(test::wide_text(bare), L"<r flag=\"on\"/>");
}

// A last attribute written "x=" with nothing after it must not take an
// appended attribute as its value.
TEST(XmlDocumentAttributes, AppendAfterEmptyUnquotedValueStaysAnAttributeOfItsOwn) {
    // Three ways to end a tag on an empty unquoted value. Both this document and a fresh parse of
    // its edited text must read x as empty and y as "2".
    for (const wchar_t* text : {L"<r x=>", L"<r x= >", L"<r a=\"1\" x= />"}) {
        XmlDocument doc;
        doc.SetDocumentText(text);
        doc.FindElement();
        EXPECT_EQ(doc.GetAttribute(L"y"), L"") << text;
        ASSERT_TRUE(doc.SetAttribute(L"y", L"2")) << text;
        EXPECT_EQ(doc.GetAttribute(L"x"), L"") << text;
        EXPECT_EQ(doc.GetAttribute(L"y"), L"2") << text;
        XmlDocument fresh;
        fresh.SetDocumentText(test::wide_text(doc));
        fresh.FindElement();
        EXPECT_EQ(fresh.GetAttribute(L"x"), L"") << test::wide_text(doc);
        EXPECT_EQ(fresh.GetAttribute(L"y"), L"2") << test::wide_text(doc);
    }
    // The empty value is rewritten as x="" so the attribute added after it cannot be read as its
    // value.
    XmlDocument doc;
    doc.SetDocumentText(L"<r x=>");
    doc.FindElement();
    doc.SetAttribute(L"y", L"2");
    EXPECT_EQ(test::wide_text(doc), L"<r x=\"\" y=\"2\">");
}

// The fuzzer's input: a root tag whose last attribute is "\0a\0=" right before
// its ">", read once, then given an attribute "a".
TEST(XmlDocumentAttributes, FuzzInputAttributeAfterEmptyValueIsFoundByAFreshReading) {
    // The fixture is read as UTF-8 into wide text before parsing.
    std::wstring text;
    encoding::decode_utf8(test::read_bytes(test::fixture("attribute_after_empty_value.xml")), text);
    XmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(std::wstring_view(text)));
    ASSERT_TRUE(doc.FindElement());
    // The attribute reads as empty before the edit, and afterwards both this document and a fresh
    // parse of its text must find the longer value.
    EXPECT_EQ(doc.GetAttribute(L"a"), L"");
    ASSERT_TRUE(doc.SetAttribute(L"a", L"a longer value than before"));
    XmlDocument fresh;
    fresh.SetDocumentText(test::wide_text(doc));
    ASSERT_TRUE(fresh.FindElement());
    EXPECT_EQ(fresh.GetAttribute(L"a"), L"a longer value than before");
    EXPECT_EQ(doc.GetAttribute(L"a"), L"a longer value than before");
}

// In x=1/> the slash ends the short form and is not part of the value, so y is inserted before
// "/>".
TEST(XmlDocumentAttributes, UnquotedValueRunningIntoShortFormEndKeepsTheShortForm) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r x=1/>");
    doc.FindElement();
    doc.SetAttribute(L"y", L"2");
    EXPECT_EQ(test::wide_text(doc), L"<r x=1 y=\"2\"/>");
    // In x=1//> the value is "1/" and the final "/>" ends the short form. Setting x replaces the
    // whole unquoted value and keeps the short-form end.
    doc.SetDocumentText(L"<r x=1//>");
    doc.FindElement();
    doc.SetAttribute(L"x", L"3");
    EXPECT_EQ(test::wide_text(doc), L"<r x=\"3\"/>");
    // Opening this short form for a child puts a space between the value and ">", so the value's
    // last "/" is not read as a short-form end when the text is parsed again.
    doc.SetDocumentText(L"<r x=1//>");
    doc.FindElement();
    doc.EnterElement();
    doc.AppendElement(L"c");
    EXPECT_EQ(test::wide_text(doc), L"<r x=1/ >\r\n<c/>\r\n</r>");
    std::string why;
    EXPECT_TRUE(index_matches_reparse(doc, why)) << why;
}

// All five characters the markup uses are escaped in an attribute value, and "&amp;" already in
// the value is escaped again. The non-ASCII character is written as it is, and GetAttribute
// unescapes everything back to the value given.
TEST(XmlDocumentAttributes, SpecialCharactersAreEscapedAndReadBack) {
    const std::wstring value = L"a&b<c>d\"e'f &amp; \u4e2d";
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    doc.FindElement();
    doc.SetAttribute(L"t", value);
    EXPECT_EQ(test::wide_text(doc), L"<r t=\"a&amp;b&lt;c&gt;d&quot;e&apos;f &amp;amp; \u4e2d\"/>");
    EXPECT_EQ(doc.GetAttribute(L"t"), value);
}

// Element text escapes only '&', '<' and '>'; quotation marks stay as they are.
TEST(XmlEscape, ElementTextEscapesOnlyAmpersandAndAngleBrackets) {
    std::wstring text;
    append_escaped_text(L"<\"'&>", text);
    EXPECT_EQ(text, L"&lt;\"'&amp;&gt;");
}

// Recognised references are replaced, and anything else stays as written: unknown names, a missing
// ';', code 0, codes above 0x10FFFF, surrogates, bad digits, names of ten characters or more, and
// non-ASCII names. Entity names match case-insensitively unless an exact spelling exists.
TEST(XmlDocumentAttributes, ReferencesUnescape) {
    const struct {
        const wchar_t* written;
        std::wstring read;
    } cases[] = {
        {L"&#65;", L"A"},
        {L"&#x41;&#X41;", L"AA"},
        {L"&#x1F600;", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {L"&lt;&GT;&Amp;&quot;&apos;&nbsp;", L"<>&\"'\u00a0"},
        {L"&Alpha;&alpha;", L"\u0391\u03b1"},  // exact spelling wins over folding
        {L"&ALPHA;", L"\u03b1"},
        {L"&unknown;", L"&unknown;"},
        {L"&amp", L"&amp"},
        {L"&#0;", L"&#0;"},
        {L"&#x110000;", L"&#x110000;"},
        {L"&#xD800;", L"&#xD800;"},
        {L"&#12a;", L"&#12a;"},
        {L"&abcdefghij;", L"&abcdefghij;"},  // ten characters: too long
        {L"&\u00e9;", L"&\u00e9;"},
        {L"&&lt;", L"&<"},
    };
    // The failure message shows only the length of the written text.
    for (const auto& c : cases)
        EXPECT_EQ(unescape(c.written), c.read) << "written: " << std::wstring(c.written).size();
}

// The root name starts with a digit, so its start tag is logged at offset 23, just after the
// 21-character declaration and its CRLF. Its end tag is then lone, and A and B become top-level
// siblings with no parent.
TEST(XmlDocumentParse, DigitNamedRootIsSkippedAndItsChildrenBecomeTopLevel) {
    XmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(
        L"<?xml version=\"1.0\"?>\r\n<93TK(S)>\r\n<A/>\r\n<B/>\r\n</93TK(S)>\r\n"));
    EXPECT_TRUE(log_has(doc, L"<first_tag_syntax offset=\"23\"/>"));
    EXPECT_TRUE(log_has(doc, L"<lone_end_tag tagname=\"93TK(S)\""));
    EXPECT_TRUE(log_has(doc, L"<root_has_sibling/>"));
    EXPECT_TRUE(doc.FindElement(L"A"));
    EXPECT_FALSE(doc.has_parent_element());
    EXPECT_TRUE(doc.FindElement(L"B"));
}

// The lone "</b>" at offset 3 is logged, and the element it stood in is marked kFlagErrorInside in
// its index entry.
TEST(XmlDocumentParse, LoneEndTagIsLoggedAndMarksTheOpenElement) {
    XmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(L"<a></b></a>"));
    EXPECT_EQ(doc.get_result(), L"<lone_end_tag tagname=\"b\" offset=\"3\"/>");
    ASSERT_TRUE(doc.FindElement(L"a"));
    EXPECT_TRUE(doc.index()[doc.current_position()].flags & kFlagErrorInside);
}

// b is closed where it stands when </a> comes; c moves up beside it.
TEST(XmlDocumentParse, UnendedElementIsClosedWhereItStands) {
    XmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(L"<a><b><c/></a>"));
    EXPECT_EQ(doc.get_result(), L"<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"10\"/>");
    ASSERT_TRUE(doc.FindElement(L"a"));
    doc.EnterElement();
    ASSERT_TRUE(doc.FindElement(L"b"));
    EXPECT_EQ(doc.index()[doc.current_position()].length, 3u);
    EXPECT_FALSE(doc.EnterElement() && doc.FindElement());
    doc.LeaveElement();
    ASSERT_TRUE(doc.FindElement(L"c"));
    EXPECT_EQ(doc.index()[doc.current_position()].depth, 1);
}

// The text is 10 units long, so both unended elements are closed at 10. Both are logged, and so is
// a root_has_sibling entry.
TEST(XmlDocumentParse, ElementsOpenAtTheEndOfTheTextAreClosedThere) {
    XmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(L"<a><b>text"));
    EXPECT_EQ(doc.get_result(),
              L"<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"10\"/>"
              L"<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"10\"/><root_has_sibling/>");
    // The problems name them too, outermost first.
    ASSERT_EQ(doc.parse_problems().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const ParseProblem& p = doc.parse_problems()[i];
        EXPECT_EQ(p.kind, ParseProblem::Kind::kUnendedStartTag);
        EXPECT_EQ(p.name, i == 0 ? u"a" : u"b");
        EXPECT_EQ(p.offset, i == 0 ? 0u : 3u);
        EXPECT_EQ(p.closed_at, 10u);
    }
    // Each parse clears the previous problem list.
    doc.SetDocumentText(L"<a/>");
    EXPECT_TRUE(doc.parse_problems().empty()) << "a new parse starts afresh";
}

// a has no end tag and is closed where </r> stands, so b becomes its sibling. Entering a, which
// has no current child, and appending puts n1 right after a's start tag, and n2 then goes after
// n1. After leaving, b is still found as a's sibling.
TEST(XmlDocumentParse, AppendIntoAnElementClosedWithoutEndTagStaysInside) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r><a><b/></r>");
    doc.FindElement(L"r");
    doc.EnterElement();
    doc.FindElement(L"a");
    doc.EnterElement();
    ASSERT_TRUE(doc.AppendElement(L"n1"));
    ASSERT_TRUE(doc.AppendElement(L"n2"));
    EXPECT_EQ(test::wide_text(doc), L"<r><a><n1/>\r\n<n2/>\r\n<b/></r>");
    doc.LeaveElement();
    EXPECT_EQ(doc.get_tag_name(), L"a");
    EXPECT_TRUE(doc.FindElement(L"b"));
}

// Each piece of bad markup is logged and skipped, the parse goes on to find r, and exactly one
// problem is kept. An offset of 4 is just past the "<r/>" that comes first; the DOCTYPE case is
// placed at 13, the length of "<!DOCTYPE r [".
TEST(XmlDocumentParse, MalformedMarkupIsLoggedAndSkipped) {
    using Kind = ParseProblem::Kind;
    const struct {
        const wchar_t* text;
        const wchar_t* entry;
        Kind kind;  // the one problem the parse keeps, and where it starts
        std::size_t offset;
    } cases[] = {
        {L"<1x><r/>", L"<first_tag_syntax offset=\"0\"/>", Kind::kFirstTagSyntax, 0},
        {L"<!x><r/>", L"<exclamation_tag_syntax offset=\"0\"/>", Kind::kMarkupSyntax, 0},
        {L"<!-x><r/>", L"<comment_tag_syntax offset=\"0\"/>", Kind::kMarkupSyntax, 0},
        {L"<![x><r/>", L"<cdata_section_syntax offset=\"0\"/>", Kind::kMarkupSyntax, 0},
        {L"<!DOCTYPE r [<!Q>]><r/>", L"<doctype_tag_syntax offset=\"13\"/>", Kind::kMarkupSyntax,
         13},
        {L"<r/><a x='>", L"<unterminated_tag_syntax type=\"start_tag\" offset=\"4\"/>",
         Kind::kUnterminated, 4},
        {L"<r/></a", L"<unterminated_tag_syntax type=\"end_tag\" offset=\"4\"/>",
         Kind::kUnterminated, 4},
        {L"<r/><!-- c", L"<unterminated_tag_syntax type=\"comment\" offset=\"4\"/>",
         Kind::kUnterminated, 4},
        {L"<r/><![CDATA[ x", L"<unterminated_tag_syntax type=\"cdata_section\" offset=\"4\"/>",
         Kind::kUnterminated, 4},
        {L"<r/><?pi", L"<unterminated_tag_syntax type=\"processing_instruction\" offset=\"4\"/>",
         Kind::kUnterminated, 4},
        {L"<r/><!DOCTYPE [", L"<unterminated_tag_syntax type=\"document_type\" offset=\"4\"/>",
         Kind::kUnterminated, 4},
        {L"<r/><", L"<unterminated_tag_syntax type=\"tag\" offset=\"4\"/>", Kind::kUnterminated, 4},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.SetDocumentText(c.text)) << c.text;
        EXPECT_TRUE(log_has(doc, c.entry)) << c.text << " gave " << doc.get_result().size();
        EXPECT_TRUE(doc.FindElement(L"r")) << c.text;
        ASSERT_EQ(doc.parse_problems().size(), 1u) << c.text;
        EXPECT_EQ(doc.parse_problems()[0].kind, c.kind) << c.text;
        EXPECT_EQ(doc.parse_problems()[0].offset, c.offset) << c.text;
    }
}

// A declaration with an internal subset, a comment, a processing instruction and CDATA all parse
// as true with an empty log.
TEST(XmlDocumentParse, WellFormedMarkupOfEveryKindLogsNothing) {
    XmlDocument fine;
    EXPECT_TRUE(fine.SetDocumentText(
        L"<!DOCTYPE r [<!ELEMENT r ANY>]><!-- c --><?pi x?><r><![CDATA[<x>]]></r>"));
    EXPECT_EQ(fine.get_result(), L"");
}

// A '>' inside either kind of quotation does not end the tag.
TEST(XmlDocumentParse, TagEndIgnoresQuotedGreaterThan) {
    XmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(L"<r a=\"x>y\" b='>'/>"));
    doc.FindElement();
    EXPECT_EQ(doc.GetAttribute(L"a"), L"x>y");
    EXPECT_EQ(doc.GetAttribute(L"b"), L">");
}

TEST(XmlDocumentParse, TagEndFoundWhereverTheMarksFallInTheText) {
    // Padding moves every quotation mark and ">" through each position of a
    // block of units the tag-end scan looks at together.
    for (int pad = 0; pad < 17; ++pad) {
        // Pads with 1 to 17 spaces. Each quoted value holds the other kind of quotation mark and
        // '>', so the scan must track which quotation is open at every offset.
        const std::wstring spaces(static_cast<std::size_t>(pad) + 1, L' ');
        XmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(L"<r" + spaces + L"a=\"x>'y\" b='\">'><c" + spaces +
                                        L"d='>'/></r>"))
            << pad;
        ASSERT_TRUE(doc.FindElement(L"r"));
        EXPECT_EQ(doc.GetAttribute(L"a"), L"x>'y") << pad;
        EXPECT_EQ(doc.GetAttribute(L"b"), L"\">") << pad;
        ASSERT_TRUE(doc.EnterElement());
        ASSERT_TRUE(doc.FindElement(L"c")) << pad;
        EXPECT_EQ(doc.GetAttribute(L"d"), L">") << pad;
    }
}

// Lookups in mixed order exercise the attribute scan, which goes only as far as each lookup needs.
// A repeated name gives its first value, and "c" and "C" are distinct by default.
TEST(XmlDocumentAttributes, LookupsInAnyOrderFindTheFirstOfEachName) {
    XmlDocument doc;
    doc.SetDocumentText(L"<e a=\"1\" b=\"2\" a=\"3\" c=\"4\" C=\"5\" bare/>");
    doc.FindElement();
    const AttributeRead reads[] = {{L"b", L"2"}, {L"a", L"1"},      {L"c", L"4"},   {L"C", L"5"},
                                   {L"a", L"1"}, {L"missing", L""}, {L"bare", L""}, {L"c", L"4"}};
    for (const auto& read : reads) EXPECT_EQ(doc.GetAttribute(read.name), read.value) << read.name;
    // With case ignored, "C" finds the earlier "c" and its value 4.
    doc.set_doc_flags(kDocIgnoreCase);
    EXPECT_EQ(doc.GetAttribute(L"C"), L"4");
}

// An attribute added by an edit that equals another but for case.
TEST(XmlDocumentAttributes, IgnoringCaseFindsTheParsedNameBeforeTheAddedOne) {
    // The lookups scan both parsed attributes, and then X is added after them.
    XmlDocument edited;
    edited.SetDocumentText(L"<e x=\"1\" y=\"2\"/>");
    edited.FindElement();
    EXPECT_EQ(edited.GetAttribute(L"y"), L"2");
    EXPECT_EQ(edited.GetAttribute(L"x"), L"1");
    EXPECT_EQ(edited.GetAttribute(L"y"), L"2");
    ASSERT_TRUE(edited.SetAttribute(L"X", L"3"));
    edited.set_doc_flags(kDocIgnoreCase);
    // With case ignored, X finds the parsed x before the one the edit added.
    EXPECT_EQ(edited.GetAttribute(L"X"), L"1");
}

// A tag's attributes are scanned only as far as lookups need; an edit in the
// scanned part must leave the rest readable where the edit moved it, whether
// the edit made the tag longer or shorter.
TEST(XmlDocumentAttributes, EditsBeforeTheUnscannedRestOfATag) {
    const struct {
        const wchar_t* text;
        const wchar_t* value;    // "a" is read, then set to this
        AttributeRead later[2];  // read after the edit, in this order
        const wchar_t* result;   // the text after the edit
    } cases[] = {
        {.text = L"<e a=\"1\" bb=\"2\" ccc='3'/>",
         .value = L"longer",
         .later = {{L"ccc", L"3"}, {L"bb", L"2"}},
         .result = L"<e a=\"longer\" bb=\"2\" ccc='3'/>"},
        {.text = L"<e a=\"1234567\" bb=\"2\" ccc='3'/>",
         .value = L"x",
         .later = {{L"bb", L"2"}, {L"ccc", L"3"}},
         .result = L"<e a=\"x\" bb=\"2\" ccc='3'/>"},
        {.text = L"<e a bb=\"2\" ccc=3 />",
         .value = L"longer",
         .later = {{L"bb", L"2"}, {L"ccc", L"3"}},
         .result = L"<e a=\"longer\" bb=\"2\" ccc=3 />"},
        {.text = L"<e a=\"1\" bb=\"2\" a=\"3\">x</e>",
         .value = L"longer",
         .later = {{L"bb", L"2"}, {L"a", L"longer"}},
         .result = L"<e a=\"longer\" bb=\"2\" a=\"3\">x</e>"},
    };
    // Reading only "a" leaves the rest of the tag unscanned. The edit moves that rest, and the
    // later reads must find it at its new offsets. A bare a gets its value written in place. With
    // two a attributes, only the first changes and is the one read.
    for (const auto& c : cases) {
        XmlDocument doc;
        doc.SetDocumentText(c.text);
        ASSERT_TRUE(doc.FindElement()) << c.text;
        doc.GetAttribute(L"a");
        ASSERT_TRUE(doc.SetAttribute(L"a", c.value)) << c.text;
        for (const AttributeRead& read : c.later)
            EXPECT_EQ(doc.GetAttribute(read.name), read.value) << c.text << " " << read.name;
        EXPECT_EQ(test::wide_text(doc), c.result);
        std::string why;
        EXPECT_TRUE(index_matches_reparse(doc, why)) << why;
    }
}

TEST(XmlDocumentCursor, FindEnterLeave) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r><a i='1'/><b/><a i='2'><c/></a></r>");
    // Before any Find, the cursor has no current element to enter, and at top level there is no
    // parent to leave to.
    EXPECT_FALSE(doc.EnterElement());  // nothing current
    EXPECT_FALSE(doc.LeaveElement());  // top level
    EXPECT_FALSE(doc.FindElement(L"/r"));
    // The name ends at the space, so "r attr" finds r, while "/r" finds nothing.
    ASSERT_TRUE(doc.FindElement(L"r attr"));  // the name ends at the space
    ASSERT_TRUE(doc.EnterElement());
    // Just after entering, no child is current until a Find succeeds.
    EXPECT_EQ(doc.get_node_kind(), kNodeNone);
    ASSERT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"i"), L"1");
    ASSERT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"i"), L"2");
    EXPECT_FALSE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"i"), L"2");  // no match: nothing moved
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.get_tag_name(), L"c");
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.get_tag_name(), L"a");
    // EnterElement goes back onto the child last current inside this element, not to its first
    // child.
    ASSERT_TRUE(doc.EnterElement());  // back onto the remembered child
    EXPECT_EQ(doc.get_tag_name(), L"c");
}

TEST(XmlDocumentCursor, IgnoreCaseFlagFoldsNames) {
    XmlDocument doc;
    doc.set_doc_flags(kDocIgnoreCase);
    // The flag is set before parsing, so </ROOT> closes <Root> without a problem.
    EXPECT_TRUE(doc.SetDocumentText(L"<Root Key='v'></ROOT>"));
    EXPECT_TRUE(doc.FindElement(L"root"));
    EXPECT_EQ(doc.GetAttribute(L"KEY"), L"v");
}

TEST(XmlDocumentCursor, AbsentTextReleasesIndex) {
    XmlDocument doc;
    doc.SetDocumentText(L"<r/>");
    // A null text fails the parse and empties the index. An append then starts a new document from
    // nothing.
    EXPECT_FALSE(doc.SetDocumentText(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(doc.index().used(), 0u);
    EXPECT_FALSE(doc.FindElement());
    EXPECT_TRUE(doc.AppendElement(L"n"));
    EXPECT_EQ(test::wide_text(doc), L"<n/>\r\n");
}

TEST(XmlDocumentLog, StopsGrowingPastItsLimit) {
    std::wstring text;
    // 200 start tags whose names start with a digit, each one a problem.
    for (int i = 0; i < 200; ++i) text += L"<1>";
    XmlDocument doc;
    doc.SetDocumentText(text);
    // The log stops taking entries once it is past kResultLogLimit, so it ends above the limit but
    // within 64 units of it.
    EXPECT_LE(doc.get_result().size(), kResultLogLimit + 64);
    EXPECT_GT(doc.get_result().size(), kResultLogLimit);
    // The problems are all counted, the first of them kept.
    EXPECT_EQ(doc.parse_problem_count(), 200u);
    EXPECT_EQ(doc.parse_problems().size(), kMaxParseProblems);
}

TEST(XmlDocumentParse, UnendedElementsAndLoneEndTagsStayLinear) {
    // 100,000 unended elements and as many lone end tags: one pass each.
    std::wstring text;
    // Each unended a is closed where it stands, so all 100,000 become top-level siblings, and each
    // lone end tag is logged and skipped.
    for (int i = 0; i < 100000; ++i) text += L"<a>";
    for (int i = 0; i < 100000; ++i) text += L"</b>";
    XmlDocument doc;
    EXPECT_FALSE(doc.SetDocumentText(text));
    ASSERT_TRUE(doc.FindElement(L"a"));
    int siblings = 1;
    while (doc.FindElement(L"a")) ++siblings;
    EXPECT_EQ(siblings, 100000);
}

TEST(XmlDocumentParse, LoneEndTagDeepDownLeavesTheNestingIntact) {
    std::wstring nested;
    // The lone "</b>" comes after 200 start tags of 3 units each, at offset 600. It closes none of
    // them, so all 200 levels can still be entered.
    for (int i = 0; i < 200; ++i) nested += L"<a>";
    nested += L"</b>";
    for (int i = 0; i < 200; ++i) nested += L"</a>";
    XmlDocument deep;
    EXPECT_FALSE(deep.SetDocumentText(nested));
    EXPECT_EQ(deep.get_result(), L"<lone_end_tag tagname=\"b\" offset=\"600\"/>");
    int depth = 0;
    while (deep.FindElement(L"a") && deep.EnterElement()) ++depth;
    EXPECT_EQ(depth, 200);
}

}  // namespace
}  // namespace zd30::profile
