/*
 * Runs the clients for four path-based cloud services, and the upload form above them, against
 * fake servers on the local machine. A FakeCloud holds the server side of each run: the files, the
 * valid access token and the refresh token. The matching Serve function answers HTTP requests from
 * it, and WriteSettings writes a settings file for that server. The tests act through the client
 * or the form and then look into the cloud, so a wrong request shows as a wrong file tree. The
 * token file has to be written before LoadTokens or OnConnectRequest runs, because both start from
 * it.
 */
#include "fakepathservices.h"
#include "nimbexfixture.h"

#include "plugins/nimbex/storages.h"
#include "plugins/nimbex/tokenfile.h"
#include "plugins/nimbex/ui/nxform.h"

namespace kastro::testing {
namespace {

using nimbex::TCloudItem;
using nimbex::TCloudItemPtr;

struct PathService {
    unsigned index;
    const char* section;
    void (*serve)(FakeCloud&, httplib::Server&);
};
// The index is what CreateStorage and the form's StorageId take. The section names both the
// settings section and the token file, so index 1 reads "DropBox" and TOKENS-DropBox.INI. All
// three values of a row must belong to the same service.
const PathService kPathServices[] = {{1, "DropBox", ServeDropBox},
                                     {2, "SkyDrive", ServeSkyDrive},
                                     {3, "BoxNet", ServeBoxNet},
                                     {4, "BitCasa", ServeBitCasa}};

// Gives the first item with exactly this name, or null when there is none, so a missing entry can
// be asserted on before it is used.
TCloudItemPtr Named(const std::vector<TCloudItemPtr>& items, const std::string& name)
{
    for (const auto& item : items)
        if (item->FileName == name)
            return item;
    return nullptr;
}

using PathStorageFixture = NimbexHomeFixture;

TEST_F(PathStorageFixture, EachClientSpeaksItsServiceAgainstItsOwnServer)
{
    for (const auto& service : kPathServices) {
        SCOPED_TRACE(service.section);
        FakeCloud cloud;
        LoopbackServer server([&](httplib::Server& s) { service.serve(cloud, s); });
        const std::string settings = WriteSettings(service.section, server);
        const std::string root = cloud.Add("root", "Kastro", true);
        cloud.Add(root, "a.txt", false, "old");
        cloud.Add(root, "sub", true);
        const std::string tokenFile = nimbex::TokenFilePath(std::string("TOKENS-") + service.section + ".INI");
        // The stored access token is not the one the cloud accepts, while the refresh token is.
        // TestTokens must therefore fail first and pass only after RefreshAccess has fetched a new
        // access token.
        nimbex::WriteTokenFile(tokenFile, {"expired", cloud.refreshToken});

        auto storage = nimbex::CreateStorage(service.index, settings);
        ASSERT_TRUE(storage);
        storage->Key = storage->Settings().Key;
        storage->Secret = storage->Settings().Secret;
        ASSERT_TRUE(storage->LoadTokens());
        EXPECT_FALSE(storage->TestTokens());
        ASSERT_TRUE(storage->RefreshAccess());
        EXPECT_TRUE(storage->TestTokens());
        ASSERT_TRUE(storage->SaveTokens());
        // Reads the file itself rather than the client's memory, which shows that SaveTokens wrote
        // the refreshed token and not the "expired" one.
        EXPECT_EQ(nimbex::ReadTokenFile(tokenFile).AccessToken, cloud.validAccess);

        storage->GetDriveInfo();
        const TCloudItemPtr kastro = Named(storage->Drive, "Kastro");
        ASSERT_TRUE(kastro);
        EXPECT_TRUE(kastro->IsFolder);
        ASSERT_EQ(kastro->Children.size(), 2u);
        const TCloudItemPtr old = Named(kastro->Children, "a.txt");
        ASSERT_TRUE(old);
        EXPECT_FALSE(old->IsFolder);
        EXPECT_TRUE(Named(kastro->Children, "sub")->IsFolder);

        // The item returned by CreateFolder is used below as the parent of an upload, so it must
        // carry whatever the service needs to address the new folder.
        const TCloudItemPtr made = storage->CreateFolder(kastro.get(), "novo");
        EXPECT_TRUE(made->IsFolder);
        EXPECT_EQ(cloud.At("Kastro/novo").size(), 1u);
        // A null parent means the top of the drive, so the folder lands at "gore" and not under
        // "Kastro".
        storage->CreateFolder(nullptr, "gore");
        EXPECT_EQ(cloud.At("gore").size(), 1u);

        WriteFile("local/a.txt", "new");
        WriteFile("local/b.txt", "b");
        EXPECT_TRUE(storage->ReplacesInPlace());
        // The existing item goes along as the one to replace. At must then find a single entry
        // holding "new"; two entries would mean the upload was stored beside the old file.
        const TCloudItemPtr sent = storage->Upload(kastro.get(), home + "/local/a.txt", old.get());
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->FileName, "a.txt");
        const auto replaced = cloud.At("Kastro/a.txt");
        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced[0]->content, "new");
        storage->Upload(made.get(), home + "/local/b.txt", nullptr);
        EXPECT_EQ(cloud.At("Kastro/novo/b.txt").at(0)->content, "b");

        storage->Delete(*Named(kastro->Children, "sub"));
        EXPECT_TRUE(cloud.At("Kastro/sub").empty());
    }
}

TEST_F(PathStorageFixture, FormReplacesInPlaceWithoutDeletingTheNewFile)
{
    FakeCloud cloud;
    LoopbackServer server([&](httplib::Server& s) { ServeDropBox(cloud, s); });
    const std::string settings = WriteSettings("DropBox", server);
    const std::string root = cloud.Add("root", "Kastro", true);
    const std::string sub = cloud.Add(root, "Nacrt", true);
    cloud.Add(sub, "x.txt", false, "old");
    // The token file below holds the same access token, so the form can authenticate with the
    // stored tokens and needs no authorization in a browser.
    cloud.validAccess = "kept";
    nimbex::WriteTokenFile(nimbex::TokenFilePath("TOKENS-DropBox.INI"), {"kept", cloud.refreshToken});
    WriteFile("export/x.txt", "new");
    nimbex::TNXForm form(nullptr, settings);
    form.SetPath(home + "/export");
    form.SetInitialFolder("Nacrt");
    form.StorageId = 1;
    form.OnConnectRequest();
    ASSERT_TRUE(form.Authenticated);
    form.MaxCount = 1;
    form.UploadAll();
    // With a service that replaces in place, the old and the new file share one path. If the form
    // deleted the old item after the upload, it would remove the file just sent and this list
    // would be empty.
    const auto x = cloud.At("Kastro/Nacrt/x.txt");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0]->content, "new");
}

TEST_F(PathStorageFixture, ShippedEmptyKeysShowTheMessage)
{
    const std::string shipped = std::string(KASTRO_DATA_DIR) + "/Nimbex.ini";
    // These are BoxNet and BitCasa in the table above. Connecting without a key must stop at one
    // message, before any authorization address is opened.
    for (unsigned index : {3u, 4u}) {
        // The fixture gathers messages over the whole test, so the second round would otherwise
        // still see the message of the first.
        messages.clear();
        nimbex::TNXForm form(nullptr, shipped);
        form.StorageId = index;
        form.OnConnectRequest();
        EXPECT_EQ(messages, std::vector<std::string>{"Please provide a valid application ID for the Storage component"})
            << index;
        EXPECT_FALSE(form.Authenticated);
        EXPECT_TRUE(authUrls.empty());
    }
    // The keys and secrets the code carried before are in the settings with the same values.
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "GDrive").Key,
              "613850472906-xq2m8wkt4zv6pbe9hy3fnc5ru7aj0sdg.apps.googleusercontent.com");
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "GDrive").Secret, "W-pKz8DnqsY5LbTuoh3XfE71");
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "DropBox").Key, "qpwzt8yb2ckma5r");
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "DropBox").Secret, "hdq7t2wfkzr9ena");
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "SkyDrive").Key, "7E3D9A1F62B84C0D");
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "SkyDrive").Secret, "Tr7qLw2ZeHc5NvYa8KdUx3PmGs6BjRf4");
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "GDrive").CallbackPort, 8889);
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "BoxNet").CallbackPort, 8888);
    EXPECT_EQ(nimbex::ReadCloudSettings(shipped, "GDrive").UserAgent,
              "Mozilla/5.001 (windows; U; NT4.0; en-US; rv:1.0) Gecko/25250101");
}

} // namespace
} // namespace kastro::testing
