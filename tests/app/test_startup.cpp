#include "guitest.h"

#include "app/app.h"
#include "app/frame.h"
#include "document/document.h"

#include <gtest/gtest.h>

#include <wx/docview.h>

TEST(Startup, TitleNamesTheNewEmptyDocument)
{
    TFrame* frame = tkvtest::Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle().utf8_string(), "TKV-Dodivi 2003 - unnamed1");
    ASSERT_EQ(tkvtest::App().GetDocManager()->GetDocuments().GetCount(), 1u);
    TDocument* doc = tkvtest::Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->GetComponent()->IsValid());
    EXPECT_EQ(doc->GetComponent()->GetLayers()->GetCount(), 0);
}
