// The part of ModernUO's gump API that exported gumps use, with the server's
// signatures, so that the tests can compile the exports. The bodies do
// nothing.
namespace Server
{
    public class Mobile
    {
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

    // The builder's text alignment; only its Left default is used here.
    public enum TextAlignment
    {
        Left,
        Center,
        Right,
    }

    public readonly ref struct RelayInfo
    {
        public int ButtonID { get { return 0; } }
        public System.ReadOnlySpan<int> Switches { get { return new System.ReadOnlySpan<int>(); } }
        public bool IsSwitched(int switchID) { return false; }
        public string GetTextEntry(int entryID) { return null; }
    }

    public abstract class BaseGump
    {
        protected BaseGump(int x, int y) { }

        public virtual bool Singleton { get { return false; } }

        public virtual void OnResponse(Server.Network.NetState sender, in RelayInfo info) { }
    }

    public ref struct DynamicGumpBuilder
    {
        public void SetNoClose() { }
        public void SetNoMove() { }
        public void SetNoResize() { }
        public void SetNoDispose() { }
        public void AddPage(int page = 0) { }
        public void AddBackground(int x, int y, int width, int height, int gumpID) { }
        public void AddImage(int x, int y, int gumpID, int hue = 0) { }
        public void AddImageTiled(int x, int y, int width, int height, int gumpID) { }
        public void AddItem(int x, int y, int itemID, int hue = 0) { }
        public void AddAlphaRegion(int x, int y, int width, int height) { }
        public void AddLabel(int x, int y, int hue, string text) { }
        public void AddLabelCropped(int x, int y, int width, int height, int hue, string text) { }
        public void AddButton(int x, int y, int normalID, int pressedID, int buttonID,
                              GumpButtonType type = GumpButtonType.Reply, int param = 0) { }
        public void AddCheckbox(int x, int y, int inactiveID, int activeID, bool selected, int switchID) { }
        public void AddRadio(int x, int y, int inactiveID, int activeID, bool selected, int switchID) { }
        public void AddGroup(int group) { }
        public void AddTextEntry(int x, int y, int width, int height, int hue, int entryID, string initialText = null) { }
        public void AddTextEntryLimited(int x, int y, int width, int height, int hue, int entryID, string initialText, int size) { }
        // Between the text and the flags sit colour, size, style and alignment:
        // an export passes background: and scrollbar: by name.
        public void AddHtml(int x, int y, int width, int height, string text, int color = 0, int size = -1,
                            byte fontStyle = 0, TextAlignment align = TextAlignment.Left,
                            bool background = false, bool scrollbar = false) { }
        public void AddHtmlLocalized(int x, int y, int width, int height, int number,
                                     bool background = false, bool scrollbar = false) { }
        public void AddHtmlLocalized(int x, int y, int width, int height, int number, int color,
                                     bool background = false, bool scrollbar = false) { }
        public void AddHtmlLocalized(int x, int y, int width, int height, int number, string args, int color,
                                     bool background = false, bool scrollbar = false) { }
        public void AddTooltip(int number) { }
        public void AddTooltip(int number, string args) { }
    }

    public abstract class DynamicGump : BaseGump
    {
        protected DynamicGump(int x, int y) : base(x, y) { }

        protected abstract void BuildLayout(ref DynamicGumpBuilder builder);
    }

    public static class GumpSystem
    {
        public static void SendGump(this Server.Network.NetState ns, BaseGump gump, bool singleton = false) { }
        public static void SendGump(this Server.Mobile m, BaseGump gump, bool singleton = false) { }
        public static bool CloseGump<T>(this Server.Network.NetState ns) where T : BaseGump { return false; }
    }
}
