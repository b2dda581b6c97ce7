/*
 * Exercises the XML layer only through IXmlDocument and IXmlElement, using files in temporary
 * folders: integer and boolean reading, the finders and elements without text, appending setters
 * with a save and reload, load and save failures, and freeing a long chain of sibling objects.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <memory>
#include <string>

#include "foundation/xml/IXmlDocument.h"

using NmXml::IXmlDocument;
using NmXml::IXmlElement;

namespace {

// Writes the given text to in.xml in dir and loads it. A failed load counts as a non-fatal test
// failure, and the document is still returned.
std::unique_ptr<IXmlDocument> Parse(const QString& dir, const char* xml) {
  const QString path = dir + "/in.xml";
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  f.close();
  std::unique_ptr<IXmlDocument> doc(NmXml::CreateXmlDocument());
  EXPECT_TRUE(doc->LoadFile(QFile::encodeName(path).constData()));
  return doc;
}

}  // namespace

TEST(XmlLayer, ValueReadingFollowsAtoiAndExactTrue) {
  QTemporaryDir dir;
  auto doc = Parse(dir.path(),
                   "<R><V>12abc</V><V>abc</V><V>-7</V><V>  42</V><V>+5</V><V>99999999999</V>"
                   "<V>-99999999999</V><V></V><V><X>3</X></V></R>");
  // Traced in order: "12abc" stops at 'a' and gives 12, "abc" gives 0, leading blanks and '+' are
  // accepted, the two large values clamp to the int limits, and the empty element and the one
  // whose first child is <X> have no text first, so 1234 stays.
  const int expected[] = {12, 0, -7, 42, 5, INT_MAX, INT_MIN, 1234, 1234};
  IXmlElement* v = doc->GetFirstChild("R")->GetFirstChild("V");
  for (int want : expected) {
    ASSERT_NE(v, nullptr);
    int got = 1234;  // stays when the element has no text first
    v->GetInt(&got);
    EXPECT_EQ(got, want) << (v->GetText() ? v->GetText() : "(no text)");
    v = v->GetNextSibling("V");
  }
  EXPECT_EQ(v, nullptr);

  auto b = Parse(dir.path(), "<R><B>true</B><B>True</B><B>TRUE</B><B> true</B><B>false</B><B/></R>");
  // Only the exact, case-sensitive "true" reads as true, so "True", "TRUE" and " true" all give
  // false; <B/> has no text and leaves the starting true.
  const bool wantB[] = {true, false, false, false, false, true};
  IXmlElement* e = b->GetFirstChild("R")->GetFirstChild("B");
  for (bool want : wantB) {
    ASSERT_NE(e, nullptr);
    bool got = true;  // an element without text leaves it
    e->GetBool(&got);
    EXPECT_EQ(got, want);
    e = e->GetNextSibling("B");
  }
}

TEST(XmlLayer, FindersAndNoText) {
  QTemporaryDir dir;
  // The text has two top-level elements, R and S, and Dlg elements separated by other elements,
  // one of them empty.
  auto doc = Parse(dir.path(), "<R><Dlg>1</Dlg><Other>x</Other><Prgp/><Dlg>2</Dlg><Dlg/></R><S/>");
  EXPECT_EQ(doc->GetFirstChild("Missing"), nullptr);
  EXPECT_NE(doc->GetFirstChild("S"), nullptr);
  IXmlElement* r = doc->GetFirstChild("R");
  IXmlElement* d1 = r->GetFirstChild("Dlg");
  // The walk skips Other and Prgp because it only matches the name Dlg.
  IXmlElement* d2 = d1->GetNextSibling("Dlg");
  ASSERT_NE(d2, nullptr);
  EXPECT_STREQ(d2->GetText(), "2");
  IXmlElement* d3 = d2->GetNextSibling("Dlg");
  ASSERT_NE(d3, nullptr);
  EXPECT_EQ(d3->GetText(), nullptr);
  EXPECT_EQ(d3->GetNextSibling("Dlg"), nullptr);
  EXPECT_EQ(r->GetText(), nullptr);  // first child is an element
  // Asking twice gives two objects for the same element.
  IXmlElement* again = r->GetFirstChild("Dlg");
  EXPECT_NE(again, d1);
  EXPECT_STREQ(again->GetText(), "1");
}

TEST(XmlLayer, SettersAppendAndRoundTripThroughFile) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.path() + "/out.xml");
  {
    std::unique_ptr<IXmlDocument> doc(NmXml::CreateXmlDocument());
    EXPECT_EQ(doc->NewDecl(), 0);
    IXmlElement* root = doc->AddChild("Hist");
    IXmlElement* n = root->AddChild("N");
    n->SetInt(12);
    n->SetInt(34);
    int got = 0;
    n->GetInt(&got);
    // The two SetInt calls left two text children, and only the first one is read.
    EXPECT_EQ(got, 12);  // the first of two texts
    root->AddChild("B")->SetBool(false);
    // Markup characters and non-ASCII UTF-8 bytes must come back unchanged after the file round
    // trip.
    root->AddChild("T")->SetText("a<b & \"c\" \xE4\xB8\xAD");
    root->AddChild("Neg")->SetInt(INT_MIN);
    ASSERT_TRUE(doc->SaveFile(path.constData()));
  }
  QFile f(QFile::decodeName(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // NewDecl must have put the declaration at the very start of the saved file.
  EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

  std::unique_ptr<IXmlDocument> doc(NmXml::CreateXmlDocument());
  ASSERT_TRUE(doc->LoadFile(path.constData()));
  IXmlElement* root = doc->GetFirstChild("Hist");
  ASSERT_NE(root, nullptr);
  bool b = true;
  root->GetFirstChild("B")->GetBool(&b);
  EXPECT_FALSE(b);
  EXPECT_STREQ(root->GetFirstChild("T")->GetText(), "a<b & \"c\" \xE4\xB8\xAD");
  int neg = 0;
  root->GetFirstChild("Neg")->GetInt(&neg);
  EXPECT_EQ(neg, INT_MIN);
}

TEST(XmlLayer, LoadAndSaveFailures) {
  QTemporaryDir dir;
  std::unique_ptr<IXmlDocument> doc(NmXml::CreateXmlDocument());
  EXPECT_FALSE(doc->LoadFile(QFile::encodeName(dir.path() + "/none.xml").constData()));
  const QString bad = dir.path() + "/bad.xml";
  QFile f(bad);
  f.open(QIODevice::WriteOnly);
  f.write("<R><A>1</R>");
  f.close();
  // The closing tag does not match the open <A>, so parsing fails.
  EXPECT_FALSE(doc->LoadFile(QFile::encodeName(bad).constData()));
  doc->AddChild("R");
  // The target folder does not exist, so the atomic write fails and returns false.
  EXPECT_FALSE(doc->SaveFile(QFile::encodeName(dir.path() + "/no/such/dir/x.xml").constData()));
  // A failed save leaves the existing file untouched.
  EXPECT_TRUE(QFile::exists(bad));
  QFile again(bad);
  again.open(QIODevice::ReadOnly);
  EXPECT_EQ(again.readAll(), QByteArray("<R><A>1</R>"));
}

TEST(XmlLayer, LongSiblingWalkIsFreedWithTheDocument) {
  // Each sibling object belongs to the one before it: a chain this long must be
  // freed without deep recursion (the sanitizer build also checks for leaks).
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.path() + "/many.xml");
  // With i % 3 == 0 naming Gap, 66667 of the 200000 children are Gap and 133333 are Dlg. The last
  // index, 199999, has remainder 1, so it is a Dlg holding count - 1.
  const int count = 200000;
  {
    std::unique_ptr<IXmlDocument> doc(NmXml::CreateXmlDocument());
    IXmlElement* root = doc->AddChild("R");
    for (int i = 0; i < count; ++i) root->AddChild(i % 3 ? "Dlg" : "Gap")->SetInt(i);
    ASSERT_TRUE(doc->SaveFile(path.constData()));
  }
  std::unique_ptr<IXmlDocument> doc(NmXml::CreateXmlDocument());
  ASSERT_TRUE(doc->LoadFile(path.constData()));
  int seen = 0;
  int last = -1;
  // Each next sibling object is owned by the one before it, so this loop builds a chain of
  // ownership about 133333 objects deep.
  for (IXmlElement* e = doc->GetFirstChild("R")->GetFirstChild("Dlg"); e; e = e->GetNextSibling("Dlg")) {
    e->GetInt(&last);
    ++seen;
  }
  EXPECT_EQ(seen, count - (count + 2) / 3);
  EXPECT_EQ(last, count - 1);
  // Resetting here frees the deep chain while the test is still running, so any stack overflow or
  // leak is reported against this test.
  doc.reset();
}
