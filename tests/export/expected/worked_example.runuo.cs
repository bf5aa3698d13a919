// Made with Morvane from a gump design.
using Server.Network;

namespace Server.Gumps
{
    public class worked_example : Gump
    {
        public enum Buttons
        {
            ID_BUTTON = 1,
        }

        public worked_example()
            : base(0, 0)
        {
            Disposable = false;

            AddPage(0);

            AddPage(1);
            AddBackground(50, 100, 605, 400, 5100);
            AddLabel(70, 120, 33, "Hello");
            AddButton(80, 200, 247, 248, (int)Buttons.ID_BUTTON, GumpButtonType.Reply, 0);

            AddPage(2);
            AddLabelCropped(10, 20, 100, 20, 0, "World");
            AddButton(10, 50, 4005, 4007, 0, GumpButtonType.Page, 1);
        }

        public override void OnResponse(NetState sender, RelayInfo info)
        {
            // Button 0: the gump was closed with a right click.
            switch (info.ButtonID)
            {
                case (int)Buttons.ID_BUTTON:
                    // The gump stays closed.
                    break;
            }
        }
    }
}
