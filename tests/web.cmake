# The browser build in headless Chromium, when ./zellory test built the page (ZELLORY_WEB_SITE)
# and installed its driver (ZELLORY_PLAYWRIGHT).
set(ZELLORY_WEB_SITE "" CACHE PATH "The browser build to test (made with the test hook)")
set(ZELLORY_PLAYWRIGHT "" CACHE PATH "Folder whose node_modules holds playwright-core")
if(ZELLORY_WEB_SITE AND ZELLORY_PLAYWRIGHT AND TARGET zellory-db)
  find_program(NODE_EXECUTABLE node REQUIRED)
  add_test(NAME web.browser
    COMMAND ${NODE_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_test.mjs
            ${ZELLORY_WEB_SITE} $<TARGET_FILE:zellory-db> ${ZELLORY_PLAYWRIGHT}
            ${CMAKE_BINARY_DIR}/web-screenshot.png)
  set_tests_properties(web.browser PROPERTIES TIMEOUT 300)
endif()
