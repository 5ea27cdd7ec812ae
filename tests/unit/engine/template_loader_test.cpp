/*
 * Builds node trees from JSON templates and checks the nodes, fields and references that result,
 * along with the log lines about bad input. The fixture registers the component types and empties
 * the journal before each test; a test then instantiates a tree and reads the log through
 * logLines(). The common rule is that a faulty part is reported and skipped or given its default
 * while the rest is still built. Several tests also need the Quit-Confirm-Game template from the
 * engine's resources.
 */
#include "platform/templates/template_loader.h"

#include <gtest/gtest.h>

#include "platform/core/journal.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;

// Declares one reference of each kind: a node below its own node, a text below the root.
class Pointing : public platform::Component {
  public:
    // The templates below use this same text as the "type" of the component.
    static constexpr std::string_view kTypeName = "Pointing";
    std::string_view typeName() const override { return kTypeName; }
    // Only declares the references. The handles are filled after the whole tree is built, so they
    // must not be used in here.
    void readFields(const platform::TemplateFields& f) override {
        // Without a base argument the path starts at the component's own node, so "Mark" means a
        // child of that node.
        f.reference("mark", mark);
        f.reference("label", label, platform::PathFrom::TemplateRoot);
    }
    platform::Handle<platform::Node> mark;
    platform::Handle<platform::Text> label;
};

class Templates : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The registry is global and this runs before every test, so registering the same types
        // again has to be accepted.
        platform::registerEngineComponents(platform::ComponentRegistry::global());
        platform::ComponentRegistry::global().add<Pointing>();
        // Drops what engine start-up recorded, since some tests expect an exact number of lines.
        platform::journal().clear();
    }
    // Log lines recorded since the last call.
    std::vector<std::string> logLines() {
        std::vector<std::string> out;
        // Entries of other kinds are taken from the journal as well and dropped here, so they are
        // lost to later checks.
        for (auto& e : platform::journal().take())
            if (e["kind"] == "log") out.push_back(e["message"]);
        return out;
    }
};

TEST_F(Templates, BuildsTheTreeWithFieldsAnchorsAndNestedTemplates) {
    // The JSON library reads a brace list as an object if every element is a pair starting with a
    // string, and as an array otherwise. So {0, -100} is an array, and the extra braces around a
    // single component make a list of one.
    json tree = {
        {"name", "Root"},
        {"rect", {{"anchor", "stretch"}}},
        {"children",
         {{{"name", "Title"},
           {"active", false},
           {"rect", {{"anchor", "top"}, {"pos", {0, -100}}, {"size", {400, 80}}}},
           {"components",
            {{{"type", "Text"}, {"text", "Hello"}, {"fontSize", 48}, {"color", "#FF000080"}}}}},
          {{"name", "Screen"}, {"template", "UIScreens/Quit-Confirm-Game"}}}}};
    auto root = platform::TemplateLoader(engine_->resources()).instantiateJson(tree, "test");
    ASSERT_TRUE(root);
    platform::Node* title = root->find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->activeSelf());
    // The anchor name "top" becomes the middle of the upper edge: x 0.5, y 1.
    EXPECT_EQ(title->rect().anchorMin, (platform::Vec2{0.5f, 1.f}));
    auto* text = title->getComponent<platform::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_FLOAT_EQ(text->fontSize, 48.f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(text->color.a, 128.f / 255.f, 1e-6);
    // The nested screen keeps its own content, under the name given here.
    EXPECT_NE(root->find("Screen/Panel"), nullptr);
    // Only lines that name this template count as failures; other messages may appear.
    for (auto& line : logLines()) EXPECT_EQ(line.find("template test"), std::string::npos) << line;
}

TEST_F(Templates, MergeEntriesAddToTheNestedInstancesChildrenInsteadOfDoublingThem) {
    // The dialog template has a child "Panel"; a merge entry adds to it, a plain entry of the
    // same name stands beside it, and a merge entry naming nothing is built new with a warning.
    json tree = {{"name", "Screen"},
                 {"template", "UIScreens/Quit-Confirm-Game"},
                 {"children",
                  {{{"name", "Panel"},
                    {"merge", true},
                    {"children", {{{"name", "Extra"}, {"active", false}}}}},
                   {{"name", "Nowhere"}, {"merge", true}}}}};
    auto root = platform::TemplateLoader(engine_->resources()).instantiateJson(tree, "test");
    ASSERT_TRUE(root);
    int panels = 0;
    for (auto& child : root->children()) panels += child->name() == "Panel" ? 1 : 0;
    // Adding the entry as a plain child would have given two nodes of this name.
    EXPECT_EQ(panels, 1);
    platform::Node* extra = root->find("Panel/Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_TRUE(root->find("Panel")->activeSelf()) << "a merge keeps the node's own flag";
    EXPECT_NE(root->find("Nowhere"), nullptr);
    bool warned = false;
    // The quoted word is enough to recognise the warning about "Nowhere", the one merge entry
    // without a partner.
    for (auto& line : logLines()) warned |= line.find("'merge'") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(Templates, BadFieldsAndUnknownTypesAreReportedWithFileAndPathAndSkipped) {
    // One fault of each sort: an unknown type, a type that is a number, two unusable field values,
    // a missing template, a child that is no object and a name that is a number.
    json tree = {
        {"name", "Root"},
        {"components",
         {{{"type", "NoSuchComponent"}},
          {{"type", 7}},
          {{"type", "Image"}, {"color", "pink"}, {"fill", "half"}}}},
        {"children", {{{"name", "Loop"}, {"template", "Missing/Template"}}, 42, {{"name", 5}}}}};
    auto root =
        platform::TemplateLoader(engine_->resources()).instantiateJson(tree, "UIScreens/Broken");
    ASSERT_TRUE(root);
    auto* image = root->getComponent<platform::Image>();
    // Bad values cost the fields, not the component, so the Image must still exist.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, (platform::Color{1, 1, 1, 1}));  // the default stands
    EXPECT_FLOAT_EQ(image->fillAmount, 1.f);
    // Of the three child entries, the one with the missing template and the number 42 leave no
    // node behind.
    ASSERT_EQ(root->children().size(), 1u);  // the node whose name is not a text keeps a default
    EXPECT_EQ(root->children()[0]->name(), "Node");
    // Kept in a variable because reading the log empties it, and a second call would find nothing.
    auto lines = logLines();
    // Both texts must occur in the same line, so that a problem is tied to its template and not
    // merely mentioned somewhere.
    auto mentions = [&](const std::string& a, const std::string& b) {
        for (auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("UIScreens/Broken", "NoSuchComponent"));
    EXPECT_TRUE(mentions("UIScreens/Broken", "'color'"));
    EXPECT_TRUE(mentions("UIScreens/Broken", "'fill'"));
    EXPECT_TRUE(mentions("Missing/Template", "not found"));
    EXPECT_TRUE(mentions("UIScreens/Broken", "not an object"));
    EXPECT_TRUE(mentions("UIScreens/Broken", "'name' that is not a text"));
}

// References bind once the whole instance exists, so a path may name a node built later; a
// missing node or component is logged with the template, the node, the field and the path.
TEST_F(Templates, DeclaredReferencesBindFromTheirBaseOrNameWhatIsMissing) {
    // Placed after Holder in the tree below, so the label has to bind to a node built later than
    // the component that points to it.
    const json title = {{"name", "Title"}, {"components", {{{"type", "Text"}}}}};
    const json plain = {{"name", "Plain"}};
    struct Case {
        const char* name;
        json label;  // the "label" field
        bool labelBound;
        // Part of the message expected in the log when the label stays unbound for a reason worth
        // reporting.
        const char* logged;  // "" for nothing
    };
    const Case cases[] = {
        {"both found", "Title", true, ""},
        {"no such node", "Nowhere", false, "no node 'Nowhere' below the template root"},
        {"node without the text", "Plain", false, "node 'Plain' has no Text"},
        {"empty path", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json tree = {
            {"name", "Root"},
            {"children",
             {{{"name", "Holder"},
               {"components", {{{"type", "Pointing"}, {"mark", "Mark"}, {"label", c.label}}}},
               {"children", {{{"name", "Mark"}}}}},
              title,
              plain}}};
        auto root =
            platform::TemplateLoader(engine_->resources()).instantiateJson(tree, "UIScreens/Refs");
        ASSERT_TRUE(root);
        auto* pointing = root->find("Holder")->getComponent<Pointing>();
        // Holds in every case: a label that cannot be bound must not keep the other reference from
        // binding.
        EXPECT_EQ(pointing->mark.get(), root->find("Holder/Mark")) << "below its own node";
        EXPECT_EQ(static_cast<bool>(pointing->label), c.labelBound);
        if (c.labelBound) {
            // The handle refers to the Text component, so its node is compared with the one the
            // path names.
            EXPECT_EQ(&pointing->label->node(), root->find("Title"));
        }
        // Empties the journal on each pass, so a case sees only its own messages.
        const auto lines = logLines();
        if (*c.logged == 0) {
            // The message after << is evaluated only if the check fails, and then there is a first
            // line to show.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            // Exactly one line: the missing label is reported once, and the bound mark adds
            // nothing.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("UIScreens/Refs"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("node Root/Holder"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("'label'"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        }
    }
}

TEST_F(Templates, MalformedTemplateFileGivesNoNode) {
    // No template exists under this name. The caller gets a null pointer, not an empty node, and
    // the log must say something about it.
    EXPECT_EQ(platform::TemplateLoader(engine_->resources()).instantiate("UIScreens/DoesNotExist"),
              nullptr);
    EXPECT_FALSE(logLines().empty());
}

}  // namespace
