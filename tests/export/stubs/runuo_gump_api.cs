// The part of RunUO's and ServUO's gump API that exported gumps use, with the
// servers' signatures, so that the tests can compile the exports. The bodies
// do nothing.
namespace Server
{
    public class Mobile
    {
        public void SendGump(Server.Gumps.Gump gump) { }
        public void SendMessage(string text) { }
    }
}

namespace Server.Network
{
    public class NetState
    {
        public Server.Mobile Mobile { get { return null; } }
    }
}

namespace Server.Gumps
{
    public enum GumpButtonType
    {
        Page = 0,
        Reply = 1,
    }

    public class TextRelay
    {
        public string Text { get { return ""; } }
    }

    public class RelayInfo
    {
        public int ButtonID { get { return 0; } }
        public int[] Switches { get { return new int[0]; } }
        public bool IsSwitched(int switchID) { return false; }
        public TextRelay GetTextEntry(int entryID) { return null; }
    }

    public class Gump
    {
        public Gump(int x, int y) { }

        public bool Closable { get; set; }
        public bool Disposable { get; set; }
        public bool Dragable { get; set; }
        public bool Resizable { get; set; }

        public void AddPage(int page) { }
        public void AddBackground(int x, int y, int width, int height, int gumpID) { }
        public void AddImage(int x, int y, int gumpID) { }
        public void AddImage(int x, int y, int gumpID, int hue) { }
        public void AddImageTiled(int x, int y, int width, int height, int gumpID) { }
        public void AddItem(int x, int y, int itemID) { }
        public void AddItem(int x, int y, int itemID, int hue) { }
        public void AddAlphaRegion(int x, int y, int width, int height) { }
        public void AddLabel(int x, int y, int hue, string text) { }
        public void AddLabelCropped(int x, int y, int width, int height, int hue, string text) { }
        public void AddHtml(int x, int y, int width, int height, string text, bool background, bool scrollbar) { }
        public void AddHtmlLocalized(int x, int y, int width, int height, int number, bool background, bool scrollbar) { }
        public void AddHtmlLocalized(int x, int y, int width, int height, int number, int color, bool background, bool scrollbar) { }
        public void AddHtmlLocalized(int x, int y, int width, int height, int number, string args, int color, bool background, bool scrollbar) { }
        public void AddButton(int x, int y, int normalID, int pressedID, int buttonID, GumpButtonType type, int param) { }
        public void AddCheck(int x, int y, int inactiveID, int activeID, bool initialState, int switchID) { }
        public void AddRadio(int x, int y, int inactiveID, int activeID, bool initialState, int switchID) { }
        public void AddGroup(int group) { }
        public void AddTextEntry(int x, int y, int width, int height, int hue, int entryID, string initialText) { }
        public void AddTextEntry(int x, int y, int width, int height, int hue, int entryID, string initialText, int size) { }
        public void AddTooltip(int number) { }

        public virtual void OnResponse(Server.Network.NetState sender, RelayInfo info) { }
    }
}
