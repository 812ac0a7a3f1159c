"""What a browser gives assistive tools for the page, read from its own
accessibility tree: Chromium's through the DevTools protocol, WebKit's over the
accessibility bus (AT-SPI), as a screen reader gets it. Both are brought to one
shape, so the suite's expectations are written once:

    {element id: {"role", "name", "description", "value", "focused",
                  "editable", "checked", "modal"}}

Only elements with an id (or inside one, the check box in its label) are kept,
each under its nearest id, the outermost node of each; what is absent from the
tree is absent here."""

import time

ROLES = {
    # Chromium
    "textbox": "box", "button": "button", "checkbox": "check box", "image": "image",
    "group": "group", "dialog": "dialog", "heading": "heading", "paragraph": "paragraph",
    "main": "main",
    # AT-SPI
    "entry": "box", "push button": "button", "check box": "check box", "panel": "group",
    "grouping": "group", "landmark": "main",
}


def read(browser):
    if browser.engine == "chromium":
        return _chromium(browser.driver)
    return _atspi(browser)


def _chromium(driver):
    driver.execute_cdp_cmd("Accessibility.enable", {})
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    document = driver.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"]
    near = {}

    def walk(node, owner):
        attributes = node.get("attributes", [])
        names = attributes[::2]
        if "id" in names:
            owner = attributes[2 * names.index("id") + 1]
        near[node["backendNodeId"]] = owner
        for child in node.get("children", []):
            walk(child, owner)

    walk(document, None)
    by_id = {n["nodeId"]: n for n in nodes}
    found = {}

    def visit(node):
        owner = near.get(node.get("backendDOMNodeId"))
        role = node["role"]["value"]
        if not node.get("ignored") and owner and owner not in found and role in ROLES:
            states = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            found[owner] = {
                "role": ROLES[role],
                "name": node.get("name", {}).get("value") or "",
                "description": node.get("description", {}).get("value") or "",
                "value": node.get("value", {}).get("value") or "",
                "focused": bool(states.get("focused")),
                "editable": bool(states.get("editable")) and not states.get("readonly"),
                "checked": states.get("checked") == "true",
                "modal": bool(states.get("modal")),
            }
        for child in node.get("childIds", []):
            if child in by_id:
                visit(by_id[child])

    visit(nodes[0])
    return found


def _atspi(browser):
    from gi.repository import GLib

    # An object may leave the tree while it is walked: walked again.
    for attempt in range(3):
        try:
            return _atspi_once(browser)
        except GLib.Error:
            if attempt == 2:
                raise
            time.sleep(0.2)


def _atspi_once(browser):
    import pyatspi

    document = browser.atspi_document()
    found = {}

    def visit(node, owner):
        attributes = dict(a.split(":", 1) for a in node.getAttributes() if ":" in a)
        owner = attributes.get("id", owner)
        role = node.getRoleName()
        if owner and owner not in found and role in ROLES:
            states = node.getState()
            value = ""
            if role == "entry":
                text = node.queryText()
                value = text.getText(0, text.characterCount)
            found[owner] = {
                "role": ROLES[role],
                "name": node.name or "",
                "description": node.description or "",
                "value": value,
                "focused": states.contains(pyatspi.STATE_FOCUSED),
                "editable": states.contains(pyatspi.STATE_EDITABLE)
                            and not states.contains(pyatspi.STATE_READ_ONLY),
                "checked": states.contains(pyatspi.STATE_CHECKED),
                "modal": states.contains(pyatspi.STATE_MODAL),
            }
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                visit(child, owner)

    visit(document, None)
    return found

