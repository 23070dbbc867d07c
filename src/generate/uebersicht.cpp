// filled in as the page builders grow
