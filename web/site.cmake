# Writes the installable site's index.html and sw.js into SITE, beside its icons:
# the page (PAGE) with what a browser needs to install it and keep it offline,
# and the service worker stamped with the version of them all. Run on a changed
# page, it makes the site's next version, as a host would receive it.
#   cmake -DPAGE=dist/tolverane.html -DSOURCE=web/site -DSITE=site -P site.cmake
# With -DTEACHER=dist/enseignant.html, the teacher's page is written beside it.
set(files index.html enseignant.html manifest.json icon-192.png icon-512.png
    icon-maskable-512.png apple-touch-icon.png)

file(READ ${PAGE} page)
# Replaces a piece of the page, which must be there: a page that changed there
# must not give a site that silently lacks a part.
function(edit from to)
    string(FIND "${page}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no \"${from}\": the site cannot be made from it")
    endif()
    string(REPLACE "${from}" "${to}" page "${page}")
    set(page "${page}" PARENT_SCOPE)
endfunction()

# What the site may load beyond the single file: its manifest, its service
# worker and its icons, all from its own origin.
edit("default-src 'none';" "default-src 'none'; manifest-src 'self'; worker-src 'self';")
edit(" img-src data:;" " img-src 'self' data:;")
set(register [[<script>
// Kept for use with no network, where a web server gives the page (from a
// file, a browser has no service worker to give it).
if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) {
  addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  });
}
</script>]])
set(icon [[<link rel="icon" href="data:,">]])
set(installable [[<link rel="icon" href="icon-192.png">
<link rel="apple-touch-icon" href="apple-touch-icon.png">
<link rel="manifest" href="manifest.json">
<meta name="theme-color" content="#1e63b8">]])
edit("${icon}" "${installable}\n${register}")
file(WRITE ${SITE}/index.html "${page}")

# The teacher's page, kept offline by the same worker; on the site the pupils'
# page is the folder itself.
if(DEFINED TEACHER)
    file(READ ${TEACHER} page)
    edit("default-src 'none';" "default-src 'none'; worker-src 'self';")
    edit([[<meta name="pupils-page" content="tolverane.html">]] [[<meta name="pupils-page" content="./">]])
    edit("${icon}" "${icon}\n${register}")
    file(WRITE ${SITE}/enseignant.html "${page}")
endif()
configure_file(${SOURCE}/manifest.json ${SITE}/manifest.json COPYONLY)

set(VERSION "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND VERSION ${hash})
endforeach()
string(SHA256 VERSION ${VERSION})
string(SUBSTRING ${VERSION} 0 16 VERSION)
list(TRANSFORM files REPLACE "(.+)" "'\\1'")
list(JOIN files ", " FILES)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
