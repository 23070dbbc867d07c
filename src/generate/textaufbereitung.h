#pragma once
// filled in as the page builders grow
