"""The program as the accessibility bus shows it: its labels, status line, buttons and board."""
import re

from processes import fail, wait_for


def accessibility_env(env):
    """The environment for a program whose texts a test reads over the accessibility bus."""
    return dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


class Accessible:
    """The program as the accessibility bus shows it: its labels, status line and buttons."""

    def __init__(self, name="ピタロ"):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.atspi, self.glib = Atspi, GLib

        def application():
            # The list of applications follows the bus's signals, which are handled in GLib's loop.
            while GLib.MainContext.default().iteration(False):
                pass
            desktop = Atspi.get_desktop(0)
            desktop.clear_cache()
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                if child is not None and child.get_name() == name:
                    return child
            return None

        self.app = wait_for(application, 20, f"the application {name} on the accessibility bus")
        # Texts change all the time: read them from the program, never from a cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def parts(self, node=None):
        """The program's objects as they are now, each read once: its node, role and name. Objects
        come and go, as a notice does once it has been read: one gone meanwhile is left out, with
        what lay under it. What a notice holds is news, not the window's texts, and is left out."""
        node = node or self.app
        try:
            part = Part(node, node.get_role(), node.get_name())
            count = 0 if part.role == self.atspi.Role.NOTIFICATION else node.get_child_count()
        except self.glib.Error:
            return
        yield part
        for i in range(count):
            try:
                child = node.get_child_at_index(i)
            except self.glib.Error:
                continue
            if child is not None:
                yield from self.parts(child)

    def texts(self):
        """The labels' texts as the window shows them: their names are what a screen reader says."""
        return [self.shown(part.node) for part in self.parts() if part.role == self.atspi.Role.LABEL]

    def shown(self, label):
        """A label's text as the window shows it; one gone meanwhile shows none."""
        try:
            return self.atspi.Text.get_text(label, 0, -1)
        except self.glib.Error:
            return ""

    def text_like(self, pattern):
        found = [text for text in self.texts() if re.search(pattern, text)]
        return found[0] if found else None

    def label_like(self, pattern):
        """The node of the label whose text matches, to be read again quickly."""
        return next(part.node for part in self.parts()
                    if part.role == self.atspi.Role.LABEL and re.search(pattern, self.shown(part.node)))

    def turn(self):
        return self.text_like(r"^(PCの番|ユーザーの番|終了)$")

    def status(self):
        return self.text_like(r"^(あなた：|指定した|コンピューター)")

    def user_colour(self):
        text = self.text_like(r"^あなたの色：")
        return {"あなたの色：白": "W", "あなたの色：黒": "B"}.get(text)

    def named(self, name):
        for part in self.parts():
            if part.name == name:
                return part.node
        fail(f"nothing named {name} on the accessibility bus")

    def focused_part(self, name):
        """The name of the part of 'name' that has the focus, as a board square does; None while none has."""
        node = self.named(name)
        for i in range(node.get_child_count()):
            part = node.get_child_at_index(i)
            if part is not None and part.get_state_set().contains(self.atspi.StateType.FOCUSED):
                return part.get_name()
        return None

    def enabled(self, caption):
        for part in self.parts():
            if part.role == self.atspi.Role.PUSH_BUTTON and part.name == caption:
                return self.has_state(part, self.atspi.StateType.SENSITIVE)
        fail(f"no button {caption}")

    def focused(self, name):
        return any(part.name == name and self.has_state(part, self.atspi.StateType.FOCUSED) for part in self.parts())

    def focused_name(self):
        """The name of what has the focus; a board square counts as the board."""
        names = [part.name for part in self.parts() if self.has_state(part, self.atspi.StateType.FOCUSED)]
        return names[0] if names else None

    def has_state(self, part, state):
        """Whether the object is in the state now; one gone meanwhile is in none."""
        try:
            return part.node.get_state_set().contains(state)
        except self.glib.Error:
            return False

    def press(self, caption):
        for part in self.parts():
            if part.role == self.atspi.Role.PUSH_BUTTON and part.name == caption:
                for i in range(part.node.get_n_actions()):
                    if part.node.get_action_name(i) == "Press":
                        part.node.do_action(i)
                        return
        fail(f"no button {caption} with a Press action")


class Part:
    """One of the program's objects as the accessibility bus showed it when it was read."""

    def __init__(self, node, role, name):
        self.node, self.role, self.name = node, role, name
